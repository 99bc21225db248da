#include "platform/render/FramePacer.h"

#include <chrono>
#include <cmath>

namespace gld {

int FramePacer::advance(double nowMs, bool minimised) {
    if (!std::isfinite(nowMs)) return 0;
    if (!started_ || minimised) {
        started_ = !minimised;
        last_ = nowMs;
        lag_ = 0;
        return 0;
    }
    double elapsed = nowMs - last_;
    last_ = nowMs;
    if (elapsed <= 0) return 0;  // a clock that stood still or went back owes nothing
    if (elapsed > kStallMs) {
        lag_ = 0;
        return 1;
    }
    // A frame within a whisker of a whole number of ticks counts as exactly that many.
    const double whole = std::round(elapsed / kTickMs);
    if (whole >= 1 && std::abs(elapsed - whole * kTickMs) <= kSnapMs) elapsed = whole * kTickMs;

    lag_ += elapsed;
    // The small epsilon keeps sums of exact tick lengths from falling a rounding error short.
    int ticks = static_cast<int>(std::floor(lag_ / kTickMs + 1e-9));
    if (ticks >= kMaxTicksPerFrame) {
        lag_ = 0;
        return kMaxTicksPerFrame;
    }
    lag_ -= ticks * kTickMs;
    if (lag_ < 0) lag_ = 0;
    return ticks;
}

double FramePacer::msUntilNextTick(double nowMs) const {
    if (!started_ || !std::isfinite(nowMs)) return 0;
    const double since = nowMs > last_ ? nowMs - last_ : 0;
    const double left = kTickMs - lag_ - since;
    return left > 0 ? left : 0;
}

void FramePacer::reset() {
    started_ = false;
    lag_ = 0;
}

double FramePacer::steadyNowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace gld
