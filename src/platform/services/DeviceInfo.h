#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gld {

// What the platform tells about the device the game runs on. There is one current description for
// the process; it starts as the local machine's and can be replaced (tests, scripted runs, a window
// that learns the real display size) with setCurrent().
struct DeviceInfo {
    // The platform's maker text, e.g. "Linux", "Android Linux", "iOS".
    std::string manufacturer;
    // The operating-system text. On iOS its last word is the hardware model ("iPhone OS 6.1 iPad1,1").
    std::string os;
    // The screen's resolution in pixels.
    int screenResolutionX = 0;
    int screenResolutionY = 0;
    // Whether applications on this machine can open local connections to each other, and the domain
    // such a connection reports. An installed desktop application's domain begins with "app#".
    bool localConnectionAvailable = false;
    std::string localConnectionDomain;
    // Whether a hosting web page can be called into.
    bool hostPageAvailable = false;

    // The local Linux desktop: maker "Linux", the kernel's name and release from uname, the first
    // connected display's mode (800 × 600 when none can be read) and the installed application
    // "app#" followed by applicationId.
    static DeviceInfo localDesktop(std::string_view applicationId = "galdimere");
    // Whether the maker text, in lower case, contains `lowerWord`.
    bool manufacturerMentions(std::string_view lowerWord) const;
    // The last blank-separated word of the operating-system text ("iPad1,1" on an iPad); empty
    // when there is none.
    std::string lastOsWord() const;

    // Two handheld devices, for runs that play as a phone or a tablet.
    static DeviceInfo iPad();          // a first-generation iPad, 768 × 1024
    static DeviceInfo androidPhone();  // an Android phone, 480 × 800

    // The description in force. Made from localDesktop() on first use.
    static const DeviceInfo& current();
    static void setCurrent(DeviceInfo info);
    // Back to the local desktop's description.
    static void restoreDefault();

    // Reads a display mode line such as "1920x1080" (anything after the height is ignored).
    // Nothing for text that is not two positive whole numbers joined by 'x'.
    static std::optional<std::pair<int, int>> parseModeLine(std::string_view line);
};

}  // namespace gld
