#pragma once
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// The title screen, where the end of a game leads. It lays the launch background again when it
// draws. Its build-up and buttons are not made yet: it shows the background alone.
class MainMenu : public BaseMenu {
public:
    using BaseMenu::BaseMenu;
    void drawScreen() override;
    std::string className() const override { return std::string(MenuName::MAIN_MENU); }
};

}  // namespace gld
