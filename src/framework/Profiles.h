#pragma once
#include <string>
#include <string_view>

#include "framework/DeviceKinds.h"

namespace gld {

// The framework's own device profile: the same kinds, detection and queries as the game's
// PhoneTypes, with the framework's tag on its trace lines and the forced-mobile setting of
// SKSettings. Only the framework's bootstrap sets its kind.
class Profiles : public DeviceKinds {
public:
    // The stored kind; empty until set.
    static const std::string& CURRENT_DEVICE();
    // DEVICE_DETECT detects the kind from DeviceInfo::current(); any other text is stored as it is.
    // Either way one trace line says what was stored.
    static void CURRENT_DEVICE(std::string_view kind);

    // True while SKSettings::FORCE_MOBILE_PROFILE is on, else for the Android, iOS and mobile kinds.
    static bool mobile();
    // False while SKSettings::FORCE_MOBILE_PROFILE is on, else for the two installed-application kinds.
    static bool desktop();
    // A hosting web page can be called and the profile is neither mobile nor desktop.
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
