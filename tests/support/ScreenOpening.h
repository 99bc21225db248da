#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Json.h"

namespace gld::testsupport {

// The scripted-play lines that open a registered screen as the monkey opens it: the title comes
// up; but for the splash screen and the title, a generated knight of `level` is made; the display
// root goes to the screen (the splash screen is already there) and 1.5 s pass for it to come in.
inline std::vector<std::string> openingScript(std::string_view screen, int level) {
    std::vector<std::string> lines{"wait 1500"};
    if (screen != "SplashScreenMenu" && screen != "MainMenu") {
        lines.push_back("call CharacterObject(true, \"Monkey\", 1, true)");
        lines.push_back("set myCharacterObject.characterLevel " + std::to_string(level));
    }
    if (screen != "SplashScreenMenu") {
        std::string nav = "call gamePortal.navMenuTo(";
        appendJsonString(nav, screen);
        lines.push_back(nav + ")");
        lines.push_back("wait 1500");
    }
    return lines;
}

}  // namespace gld::testsupport
