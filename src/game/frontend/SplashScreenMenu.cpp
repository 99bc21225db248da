#include "game/frontend/SplashScreenMenu.h"

#include "game/core/GlobalVars.h"
#include "game/core/Main.h"
#include "game/menu/MenuRoot.h"

namespace gld {

void SplashScreenMenu::drawScreen() {
    section = "splashScreenMenu";
    if (auto home = root()) home->killWhiteQuad();
    timers.setTimeout(kSplashBitmapMs, [] {
        if (GlobalVars::ROOT) GlobalVars::ROOT->killSplashScreen();
    });
}

}  // namespace gld

GLD_REGISTER_SCREEN(SplashScreenMenu)
