#pragma once
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// Stands in for the screen named "TournamentMenu" until it is built: a plain screen of that name that
// shows nothing and offers nothing, so a route to it lands and scripts can see where it went.
// StandInScreens registers it only while no real screen has the name.
class TournamentMenuStandIn : public BaseMenu {
public:
    using BaseMenu::BaseMenu;
    void drawScreen() override { section = "standInTournamentMenu"; }
    std::string className() const override { return std::string(MenuName::TOURNAMENT_MENU); }
};

}  // namespace gld
