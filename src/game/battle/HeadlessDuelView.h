#pragma once
#include <functional>
#include <string>

#include "game/battle/DuelView.h"
#include "platform/loop/Loop.h"

namespace gld {

class HeadlessDuel;

// What a headless duel shows: nothing. It logs the view calls the rules make, recomputes both
// records where the HUD would (a rule), lets the player's policy choose when the buttons would
// be up, answers the luck test from the policy, drops the anvil in its 30 ticks and ends the duel
// at its result. Its own chance is never the rules'.
class HeadlessDuelView : public DuelView {
public:
    HeadlessDuelView(HeadlessDuel& duel, Loop& loop);

    void disposeButtons() override;
    void setupBattleButtons() override;
    void deactivateButtons() override { buttonsUp_ = false; }
    bool buttonsAvailable() const override { return buttonsUp_; }
    bool testingLuck() const override { return testingLuck_; }
    void resetCameraDrag() override {}
    void updateOverlay() override;
    void shakeScreen(int x, int y, int time) override;
    void playSound(const char* id) override;
    void doAchievement(const Achievements::Entry& entry) override;
    void showTutorial(int playerTurn) override;
    void killBattleLocIntro() override {}
    void dropAnvil(std::function<void()> landed) override;
    void showEndBattle(bool victory, bool anvil) override;

    void initDuel(std::function<void()> start) override;
    void addMiniText(int amount, int kind, bool isPlayer) override;
    void addDamageSplat(bool onPlayer, int amount, int frame, const std::string& extra) override;
    void burst(const std::string& emitter, int texture, double seconds, double x, double y) override;
    void specialFx(const std::string& id, double x, double y) override;
    void showBattleMessage(const std::string& text, double y) override;
    void fireBullet(bool fromPlayer, int arc, int frame, bool special) override;
    void addPowerUpImage(bool player) override;
    void fadePowerupImage() override;
    void testYourLuck(const std::string& heading, int minimumRoll) override;
    void beginWaitForWinTournamentClose() override;
    void openWinTournament() override;

    // The player took his choice: the buttons are switched off until the next turn.
    void choiceTaken() { buttonsUp_ = false; }
    void luckTestDone() { testingLuck_ = false; }

private:
    HeadlessDuel& duel_;
    TimerOwner timers_;
    bool buttonsUp_ = false;
    bool testingLuck_ = false;
};

}  // namespace gld
