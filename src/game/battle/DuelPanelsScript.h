#pragma once

namespace gld {

// What scripts reach of the duel's panels outside the duel screen, for checks and screenshots:
//   OverlayArenaPanel.show()       lays a HUD of the knight and the opponent over the current screen
//   EndBattlePanel.show(victory, stars, xp, gold, heading, sentence, starsText)
//                                  lays a result panel over the current screen
//   shownOverlayArenaPanel, shownEndBattlePanel   the panels shown last (null once disposed)
// and the methods OverlayArenaPanel.updateOverlay(), .updateIcons(), .killMe() and
// EndBattlePanel.creditNow(), .killMe() on any panel a script reaches (the duel screen's too).
struct DuelPanelsScript {
    static void registerAll();
};

}  // namespace gld
