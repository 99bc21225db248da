#pragma once
#include <string>
#include <vector>

#include "platform/skeleton/BoneTimeline.h"
#include "platform/skeleton/DrawOrderKey.h"

namespace gld {

// One named movement of an armature: its length and its own transition time (seconds), whether
// it loops when the caller does not say, the keys of each bone it moves and its draw-order keys.
struct MovementData {
    std::string name;
    double length = 0;
    double transition = 0;
    bool loop = true;
    std::vector<BoneTimeline> timelines;
    std::vector<DrawOrderKey> drawOrder;
};

}  // namespace gld
