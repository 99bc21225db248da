#pragma once
#include <string>
#include <string_view>

namespace gld {

// The device kinds that the framework's profile (Profiles) and the game's detection (PhoneTypes)
// both speak of, and what a stored kind means. Each of the two keeps its own stored kind.
class DeviceKinds {
public:
    static constexpr std::string_view DEVICE_ANDROID_PHONE = "deviceAndroidPhone";
    static constexpr std::string_view DEVICE_ANDROID_TABLET = "deviceAndroidTablet";
    static constexpr std::string_view DEVICE_ANDROID_ALL = "deviceAndroidAll";
    static constexpr std::string_view DEVICE_IOS_PHONE = "deviceIOSPhone";
    static constexpr std::string_view DEVICE_IOS_TABLET = "deviceIOSTablet";
    static constexpr std::string_view DEVICE_IOS_ALL = "deviceIOSAll";
    static constexpr std::string_view DEVICE_MOBILE_ALL = "deviceMobileAll";
    static constexpr std::string_view DEVICE_APP_MAC = "deviceAppMac";
    static constexpr std::string_view DEVICE_APP_PC = "deviceAppPC";
    static constexpr std::string_view DEVICE_WEB = "deviceWeb";
    // A command for CURRENT_DEVICE(kind), never a stored kind.
    static constexpr std::string_view DEVICE_DETECT = "deviceDetect";

protected:
    // Stores `kind` into `current`: DEVICE_DETECT detects the kind from DeviceInfo::current(), any
    // other text is stored as it is; one trace line, after `tracePrefix`, says what was stored.
    static void store(std::string& current, std::string_view kind, std::string_view tracePrefix);
    // One of the Android, iOS and mobile kinds.
    static bool isMobileKind(std::string_view kind);
    // One of the two installed-application kinds.
    static bool isDesktopKind(std::string_view kind);
    // A hosting web page can be called and the profile is neither mobile nor desktop.
    static bool webFor(bool mobile, bool desktop);
    // Mobile, and the maker text (any case) says "ios" or the kind's name says "IOS".
    static bool isIOSFor(bool mobile, std::string_view kind);
    // Mobile, and the maker text (any case) says "android" or the kind's name says "Android".
    static bool isAndroidFor(bool mobile, std::string_view kind);
    // On iOS the model identifier (the last word of the operating-system text), else empty.
    static std::string iosDeviceTypeFor(bool ios);
};

}  // namespace gld
