#pragma once

namespace gld {

// The device's real clock: the one real time the game reads, for the date of a save. The
// machine's local time unless another clock is installed (tomeOfTime::useDeviceClock); tests
// install fixed ones.
class DeviceClock {
public:
    struct Time {
        int year = 2000;
        int month = 1;   // 1..12
        int day = 1;     // 1..31
        int hour = 0;    // 0..23
        int minute = 0;  // 0..59
    };

    virtual ~DeviceClock() = default;
    virtual Time now() const = 0;
};

}  // namespace gld
