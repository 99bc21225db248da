#pragma once
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// The first screen, opened 100 ms after the display root starts. When it draws it takes the
// root's white cover away at once and, one second later, the shell's splash bitmap; then it stays.
class SplashScreenMenu : public BaseMenu {
public:
    static constexpr double kSplashBitmapMs = 1000;

    using BaseMenu::BaseMenu;
    void drawScreen() override;
    std::string className() const override { return std::string(MenuName::SPLASH_SCREEN_MENU); }
};

}  // namespace gld
