#pragma once
#include <string>
#include <string_view>

#include "framework/DeviceKinds.h"

namespace gld {

// The game's device detection. Start-up sets CURRENT_DEVICE to DEVICE_DETECT once; the profile is
// then "ios" when isIOS(), else "android" when isAndroid(), else "web". The phone and tablet kinds
// decide nothing beyond that: isIOS() and isAndroid() accept both.
class PhoneTypes : public DeviceKinds {
public:
    // The stored kind; empty until set.
    static const std::string& CURRENT_DEVICE();
    // DEVICE_DETECT detects the kind from DeviceInfo::current() and traces
    // "Device type detected and set to: <kind>"; any other text is stored as it is and traced as
    // "Device type set to: <kind>".
    static void CURRENT_DEVICE(std::string_view kind);

    // One of the Android, iOS and mobile kinds.
    static bool mobile();
    // One of the two installed-application kinds.
    static bool desktop();
    // A hosting web page can be called and the kind is neither mobile nor desktop.
    static bool web();
    // Mobile, and the maker text (any case) says "ios" or the kind's name says "IOS".
    static bool isIOS();
    // Mobile, and the maker text (any case) says "android" or the kind's name says "Android".
    static bool isAndroid();
    // On iOS the model identifier (the last word of the operating-system text), else empty.
    static std::string getIOSDeviceType();

    // Empties the stored kind (tests).
    static void reset();

private:
    static inline std::string currentDevice_;
};

}  // namespace gld
