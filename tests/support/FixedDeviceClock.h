#pragma once
#include <memory>

#include "game/tomes/DeviceClock.h"
#include "game/tomes/tomeOfTime.h"

namespace gld::testsupport {

// A device clock that always reads the same time.
class FixedDeviceClock : public DeviceClock {
public:
    explicit FixedDeviceClock(Time at) : at_(at) {}
    Time now() const override { return at_; }

private:
    Time at_;
};

// Makes the clock's device time `at` until the next tomeOfTime::reset or useDeviceClock.
inline void useFixedDeviceTime(DeviceClock::Time at) {
    tomeOfTime::useDeviceClock(std::make_shared<FixedDeviceClock>(at));
}

}  // namespace gld::testsupport
