#pragma once
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// Stands in for the duel screen (tracker issue 15) under its name "ArenaMenu" while no real class
// has it (StandInScreens registers it). It plays only the intro's first fight, which ends as it opens: all sounds stop, the
// title theme plays when music is on, and 3,000 ms later the opponent is cleared, the knight is
// saved, arenaNumber returns to 0, the knight is healed and the intro opens again, now on page 2.
class ArenaMenuStandIn : public BaseMenu {
public:
    static constexpr double kBackToIntroMs = 3000;

    using BaseMenu::BaseMenu;
    void drawScreen() override;
    void backToIntro();
    std::string className() const override { return std::string(MenuName::ARENA_MENU); }
};

}  // namespace gld
