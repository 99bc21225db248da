#pragma once

namespace gld {

// The duel screen's and its button group's operations for scripted play (arenaMenu.endDuel(),
// currentMenu.doFightAbandoned(), arenaMenu.battleButtons.showButtons(), ...).
void registerArenaMenuScript();

}  // namespace gld
