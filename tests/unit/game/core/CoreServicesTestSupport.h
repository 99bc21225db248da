#pragma once
#include "support/TraceCapture.h"
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Trace.h"

namespace gld {

using TraceCapture = ::TraceCapture;

}  // namespace gld
