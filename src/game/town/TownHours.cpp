/*
 * Decides which town buttons an hour and a level allow, from one fixed table and two independent
 * tests by name. A name that neither test knows passes both, so a new button shows at all times
 * until it is given a gate.
 */
#include "game/town/TownHours.h"

#include <algorithm>

#include "game/core/ButtonName.h"

namespace gld {

const std::array<TownHours::Button, 6>& TownHours::buttons() {
    static const std::array<Button, 6> b{{
        {"buttonCompete", "Battle", ButtonName::TOURNAMENT},
        {"buttonArmourer", "Armoury", ButtonName::ARMOURY},
        {"buttonWeaponSmith", "Weapons", ButtonName::BUY_AXE},
        {"buttonTavern", "Tavern", ButtonName::TAVERN},
        {"buttonBattleShop", "Alchemist", ButtonName::VIEW_BATTLE_INV},
        {"buttonAdventure", "Adventure", ButtonName::ADVENTURE},
    }};
    return b;
}

bool TownHours::levelAllows(std::string_view name, int level, int hour) {
    hour = std::clamp(hour, 0, 23);
    if (name == "buttonArmourer") return level >= 2;
    if (name == "buttonBattleShop") return level >= 3;
    if (name == "buttonAdventure") return level >= 2 || hour <= 5;
    return true;
}

bool TownHours::hourCloses(std::string_view name, int hour) {
    hour = std::clamp(hour, 0, 23);
    // These three are open from 6 through 20. The tavern below opens at 7, and the battle is open
    // from 6 through 17.
    if (name == "buttonWeaponSmith" || name == "buttonArmourer" || name == "buttonBattleShop")
        return hour < 6 || hour > 20;
    if (name == "buttonTavern") return hour <= 6;
    if (name == "buttonCompete") return hour < 6 || hour > 17;
    return false;
}

}  // namespace gld
