#pragma once
#include <cstdint>

namespace gld {

// Game time. It advances only by logic ticks of exactly 1/60 s; the wall clock never reaches it.
class VirtualClock {
public:
    static constexpr int kTicksPerSecond = 60;

    std::int64_t tick() const { return tick_; }
    // Virtual milliseconds: tick × 1000 / 60.
    double nowMs() const { return static_cast<double>(tick_) * 1000.0 / kTicksPerSecond; }
    void advance() { ++tick_; }
    void reset() { tick_ = 0; }

private:
    std::int64_t tick_ = 0;
};

}  // namespace gld
