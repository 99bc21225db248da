/*
 * Restarts the turn of an unfinished duel, and answers true for a finished duel as well, false for
 * other screens.
 */
#include "game/root/ArenaDuelRestart.h"

#include "game/battle/ArenaMenu.h"

namespace gld {

bool ArenaDuelRestart::restartTurn(const std::shared_ptr<BaseMenu>& currentMenu) {
    auto* duel = dynamic_cast<ArenaMenu*>(currentMenu.get());
    if (!duel) return false;
    if (!duel->battleOver()) duel->restartAfterError();
    return true;
}

}  // namespace gld
