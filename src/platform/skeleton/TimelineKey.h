#pragma once
#include "platform/skeleton/KeyCurve.h"

namespace gld {

// One key of a channel: at `time` (seconds from the movement's start) the channel has `value`;
// `curve` says how it goes over to the next key.
struct TimelineKey {
    double time = 0;
    double value = 0;
    KeyCurve curve;
};

}  // namespace gld
