#include "game/root/ScreenClasses.h"

#include <array>
#include <string>

#include "platform/base/Trace.h"

namespace gld {

namespace screen_registration {
extern const bool SplashScreenMenu_registered;
extern const bool MainMenu_registered;
extern const bool CharacterSheetMenu_registered;
}  // namespace screen_registration

std::size_t ScreenClasses::checkLinked() {
    namespace r = screen_registration;
    struct Entry {
        const char* name;
        const bool* registered;
    };
    static const std::array<Entry, kCount> entries{{
        {"SplashScreenMenu", &r::SplashScreenMenu_registered},
        {"MainMenu", &r::MainMenu_registered},
        {"CharacterSheetMenu", &r::CharacterSheetMenu_registered},
    }};
    std::size_t n = 0;
    for (const Entry& e : entries) {
        if (*e.registered) ++n;
        else Trace::line(std::string("screen class ") + e.name + " is not registered");
    }
    return n;
}

}  // namespace gld
