#pragma once
#include <string_view>

#include "platform/services/DeviceInfo.h"

namespace gld {

// Sorts a device into one of a few kinds from what DeviceInfo tells, the same way for every caller:
// 1. The maker text, in lower case, is searched for "windows", "macintosh", "linux", "android", "ios".
// 2. With local connections, a domain beginning with "app#" is an installed application: a PC on
//    Windows or Linux, a Mac on Macintosh, else nothing. Any other domain, or no local connections
//    at all, is a web page on any of the three desktop systems.
// 3. An Android maker gives a tablet above 400,000 screen pixels, else a phone.
// 4. An iOS maker gives a tablet above 780,000 screen pixels, else a phone. This test comes last,
//    so it decides when the text names both systems.
class DeviceClassifier {
public:
    enum class Kind { None, Web, AppPC, AppMac, AndroidPhone, AndroidTablet, IOSPhone, IOSTablet };

    static constexpr long long kAndroidTabletPixels = 400'000;
    static constexpr long long kIOSTabletPixels = 780'000;

    static Kind classify(const DeviceInfo& info);
    // The device profiles' name of a kind ("deviceAppPC", "deviceIOSTablet", ...); empty for None.
    static std::string_view kindName(Kind kind);
};

}  // namespace gld
