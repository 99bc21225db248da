#pragma once
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// Stands in for the town (tracker issue 17) under its name "TownMenu" while no real class has it:
// it saves the knight on arrival, as the town does, and shows nothing else. StandInScreens
// registers it only while no real screen has the name.
class TownMenuStandIn : public BaseMenu {
public:
    using BaseMenu::BaseMenu;
    void drawScreen() override;
    std::string className() const override { return std::string(MenuName::TOWN_MENU); }
};

}  // namespace gld
