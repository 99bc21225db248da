/*
 * Finds a kind by letting later tests overwrite earlier ones: the desktop result first, then
 * Android, then iOS. The order matters because maker texts overlap: "Android Linux" also matches
 * "linux" and would count as a desktop if the Android test did not follow. No state is kept
 * between calls.
 */
#include "platform/services/DeviceClassifier.h"

namespace gld {

DeviceClassifier::Kind DeviceClassifier::classify(const DeviceInfo& info) {
    const bool onWindows = info.manufacturerMentions("windows");
    const bool onMac = info.manufacturerMentions("macintosh");
    const bool onLinux = info.manufacturerMentions("linux");

    Kind kind = Kind::None;
    const bool installed =
        info.localConnectionAvailable && std::string_view(info.localConnectionDomain).substr(0, 4) == "app#";
    if (installed) {
        if (onWindows || onLinux) kind = Kind::AppPC;
        else if (onMac) kind = Kind::AppMac;
    } else if (onWindows || onMac || onLinux) {
        kind = Kind::Web;
    }

    // Both factors fit in an int, so their product fits in a long long whatever the device reports.
    const long long pixels =
        static_cast<long long>(info.screenResolutionX) * static_cast<long long>(info.screenResolutionY);
    if (info.manufacturerMentions("android")) {
        kind = pixels > kAndroidTabletPixels ? Kind::AndroidTablet : Kind::AndroidPhone;
    }
    // 768 × 1024 gives 786,432 pixels, just above the limit, so a tablet; a count equal to the
    // limit is still a phone.
    if (info.manufacturerMentions("ios")) kind = pixels > kIOSTabletPixels ? Kind::IOSTablet : Kind::IOSPhone;
    return kind;
}

std::string_view DeviceClassifier::kindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "";
        case Kind::Web: return "deviceWeb";
        case Kind::AppPC: return "deviceAppPC";
        case Kind::AppMac: return "deviceAppMac";
        case Kind::AndroidPhone: return "deviceAndroidPhone";
        case Kind::AndroidTablet: return "deviceAndroidTablet";
        case Kind::IOSPhone: return "deviceIOSPhone";
        case Kind::IOSTablet: return "deviceIOSTablet";
    }
    // Reached only by a value outside the enum, as the switch names every kind.
    return "";
}

}  // namespace gld
