#pragma once
#include <string_view>

namespace gld {

// The platform profile names. Start-up stores one of the first three in GlobalVars::gameProfile and
// every platform decision compares with them.
struct GameProfile {
    static constexpr std::string_view WEB = "web";  // neither iOS nor Android, the desktop included
    static constexpr std::string_view IOS = "ios";
    static constexpr std::string_view ANDROID = "android";
    static constexpr std::string_view DESKTOP = "desktop";  // reserved: start-up never picks it
    static constexpr std::string_view OUYA = "ouya";        // reserved: nothing picks or compares it
};

}  // namespace gld
