#pragma once
#include <functional>
#include <string>

#include "game/tomes/Achievements.h"

namespace gld {

// Everything a duel shows, sounds or awards, as the turn loop and the fighters ask for it: the
// duel screen fills it on screen, the headless runner with a stand-in that logs. Nothing of the
// rules is decided here, and the view's own chance is its own (never Random::rules()).
class DuelView {
public:
    virtual ~DuelView() = default;

    // The player's action buttons: dispose the group, build one for this turn, switch it off;
    // whether a group is offering its buttons now (none is on the opponent's turn).
    virtual void disposeButtons() = 0;
    virtual void setupBattleButtons() = 0;
    virtual void deactivateButtons() = 0;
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
    // ---- What the fighters show, sound or ask (defaults do nothing, so a view fills what it draws) ----
    // The caption's exit before the opening; `start` runs the opening (startDuel) when it ends.
    virtual void initDuel(std::function<void()> start) {
        if (start) start();
    }
    // A floating amount: kinds 1 luck, 2 health, 3 armour, 4 stamina.
    virtual void addMiniText(int /*amount*/, int /*kind*/, bool /*isPlayer*/) {}
    // A damage splat on a fighter: frames 1 miss/parry, 2 armour, 3 blood, 4 severe, 5 calamitous,
    // 9 taunt words, 11 fart words.
    virtual void addDamageSplat(bool /*onPlayer*/, int /*amount*/, int /*frame*/, const std::string& /*extra*/) {}
    // A particle burst (an emitter id of PEXParticles) on the arena's layer, in arena units.
    virtual void burst(const std::string& /*emitter*/, int /*texture*/, double /*seconds*/, double /*x*/,
                       double /*y*/) {}
    // A drawn effect clip (SpecialFX id) on the arena's layer.
    virtual void specialFx(const std::string& /*id*/, double /*x*/, double /*y*/) {}
    // The floating battle message on the top layer at (stageWC, y).
    virtual void showBattleMessage(const std::string& /*text*/, double /*y*/) {}
    // A projectile's picture from one fighter to the other (the hit is the turn loop's timer).
    virtual void fireBullet(bool /*fromPlayer*/, int /*arc*/, int /*frame*/, bool /*special*/) {}
    virtual void addPowerUpImage(bool /*player*/) {}
    virtual void fadePowerupImage() {}
    // The player's luck test at the edge; its result comes back as DuelTurnLoop::showLuckResult.
    virtual void testYourLuck(const std::string& /*heading*/, int /*minimumRoll*/) {}
    virtual void stopAllSounds() {}
    // A won tournament final: the screen hides and stops its anvil, and the victory screen opens.
    virtual void beginWaitForWinTournamentClose() {}
    virtual void openWinTournament() {}
};

}  // namespace gld
