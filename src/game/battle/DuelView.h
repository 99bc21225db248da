#pragma once
#include <functional>

#include "game/tomes/Achievements.h"

namespace gld {

// Everything a duel shows, sounds or awards, as the turn loop and the fighters ask for it: the
// duel screen fills it on screen, the headless runner with a stand-in that logs. Nothing of the
// rules is decided here, and the view's own chance is its own (never Random::rules()).
class DuelView {
public:
    virtual ~DuelView() = default;

    // The player's action buttons: dispose the group, build one for this turn, switch it off.
    virtual void disposeButtons() = 0;
    virtual void setupBattleButtons() = 0;
    virtual void deactivateButtons() = 0;
    virtual bool buttonGroupExists() const = 0;
    virtual bool buttonsAvailable() const = 0;
    // A luck test is up.
    virtual bool testingLuck() const = 0;

    virtual void resetCameraDrag() = 0;
    // The HUD redraws, recomputing both records (a rule: a live health, stamina or luck row counts
    // again each time), so a stand-in recomputes when the HUD would.
    virtual void updateOverlay() = 0;
    virtual void shakeScreen(int x, int y, int time) = 0;
    virtual void playSound(const char* id) = 0;
    virtual void doAchievement(const Achievements::Entry& entry) = 0;
    virtual void showTutorial(int playerTurn) = 0;
    virtual void killBattleLocIntro() = 0;
    // The anvil drops over the opponent; `landed` is called when it lands (30 ticks later).
    virtual void dropAnvil(std::function<void()> landed) = 0;
    // The duel's result (`showEndBattle`); `anvil` marks an anvil win.
    virtual void showEndBattle(bool victory, bool anvil) = 0;
};

}  // namespace gld
