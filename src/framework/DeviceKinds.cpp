/*
 * Stores a device kind and answers what a stored kind means, for callers that each keep their own.
 * store() replaces the detect command with a concrete kind. The answers of the mobile and desktop
 * tests are inputs to the web and platform tests, which also read DeviceInfo::current().
 */
#include "framework/DeviceKinds.h"

#include <algorithm>
#include <array>

#include "platform/base/Trace.h"
#include "platform/services/DeviceClassifier.h"
#include "platform/services/DeviceInfo.h"

namespace gld {

void DeviceKinds::store(std::string& current, std::string_view kind, std::string_view tracePrefix) {
    if (kind == DEVICE_DETECT) {
        current = DeviceClassifier::kindName(DeviceClassifier::classify(DeviceInfo::current()));
        Trace::line(std::string(tracePrefix) + "Device type detected and set to: " + current);
        return;
    }
    current = kind;
    Trace::line(std::string(tracePrefix) + "Device type set to: " + current);
}

// The comparison is exact, so DEVICE_WEB and unknown text are neither mobile nor desktop.
bool DeviceKinds::isMobileKind(std::string_view kind) {
    constexpr std::array<std::string_view, 7> kinds = {
        DEVICE_ANDROID_PHONE, DEVICE_ANDROID_TABLET, DEVICE_ANDROID_ALL, DEVICE_IOS_PHONE,
        DEVICE_IOS_TABLET,    DEVICE_IOS_ALL,        DEVICE_MOBILE_ALL,
    };
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool DeviceKinds::isDesktopKind(std::string_view kind) { return kind == DEVICE_APP_MAC || kind == DEVICE_APP_PC; }

// The stored kind itself is not looked at: DEVICE_WEB without a host page still gives false.
bool DeviceKinds::webFor(bool mobile, bool desktop) {
    return DeviceInfo::current().hostPageAvailable && !mobile && !desktop;
}

bool DeviceKinds::isIOSFor(bool mobile, std::string_view kind) {
    if (!mobile) return false;
    // The search in the kind is case-sensitive. "deviceMobileAll" names neither platform, so for
    // it the maker text alone decides.
    return DeviceInfo::current().manufacturerMentions("ios") || kind.find("IOS") != std::string_view::npos;
}

bool DeviceKinds::isAndroidFor(bool mobile, std::string_view kind) {
    if (!mobile) return false;
    return DeviceInfo::current().manufacturerMentions("android") || kind.find("Android") != std::string_view::npos;
}

std::string DeviceKinds::iosDeviceTypeFor(bool ios) { return ios ? DeviceInfo::current().lastOsWord() : std::string(); }

}  // namespace gld
