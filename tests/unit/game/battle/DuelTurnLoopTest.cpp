// The duel's turn loop with stand-ins for the fighters and the view: the opening and its toss,
// startNewTurn and its refusals, the anvil, the stall watchdog and the way back after an error.
#include <algorithm>
#include <cmath>
#include <functional>

#include "BattleTestSupport.h"
#include "game/battle/DuelFighter.h"
#include "game/battle/DuelTurnLoop.h"
#include "game/battle/DuelView.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

using testing::BattleTest;

// Stands in for a fighter: actions go to the log under its name, while its state sits in plain
// flags that a test can set. The log is a reference shared with the view and the other fighter, so
// it shows the order of calls across all three.
struct FakeFighter : DuelFighter {
    explicit FakeFighter(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    void startTurn() override {
        log.push_back(name + ".startTurn");
        // The hook runs inside the loop's own call, which lets a test call back into the loop from
        // the start of a turn.
        if (onStartTurn) onStartTurn();
    }
    bool myTurn() const override { return mine; }
    void setMyTurn(bool m) override { mine = m; }
    void setInCombat(bool c) override { inCombat = c; }
    bool fellInWater() const override { return fell; }
    void doSurviveFallInWater() override { log.push_back(name + ".survive"); }
    void doFallInWater() override { log.push_back(name + ".fall"); }
    void doAnvilDeath() override { log.push_back(name + ".anvilDeath"); }
    void setDelayWinTournament() override { log.push_back(name + ".winTournament"); }
    void animate(const Pose& p) override {
        log.push_back(name + ".animate " + p.name + " " + std::to_string(p.eyes) + "/" + std::to_string(p.mouth));
    }
    bool hasValidScale() const override { return scaled; }
    void forceScale(double sx, double sy) override {
        // Once forced, the scale counts as valid, so a later check finds nothing to mend.
        scaled = true;
        log.push_back(name + ".forceScale " + std::to_string(sx) + " " + std::to_string(sy));
    }
    void cancelPendingStep() override { log.push_back(name + ".cancel"); }

    std::vector<std::string>& log;
    std::string name;
    bool mine = false, inCombat = false, fell = false, scaled = true;
    std::function<void()> onStartTurn;
};

// Keeps two button states apart: group says that buttons stand on the screen, available that they
// can be used. Disposing clears the first and deactivating the second, and neither touches the
// other.
struct FakeView : DuelView {
    explicit FakeView(std::vector<std::string>& l) : log(l) {}
    void disposeButtons() override { group = false; }
    void setupBattleButtons() override {
        group = true;
        available = true;
        log.push_back("buttons");
    }
    void deactivateButtons() override { available = false; }
    bool buttonsAvailable() const override { return available; }
    bool testingLuck() const override { return luck; }
    void resetCameraDrag() override {}
    void updateOverlay() override { ++overlays; }
    void shakeScreen(int x, int, int) override { log.push_back("shake " + std::to_string(x)); }
    void playSound(const char* id) override { log.push_back(std::string("sound ") + id); }
    void doAchievement(const Achievements::Entry& e) override { log.push_back(std::string(e.name())); }
    void showTutorial(int turn) override { log.push_back("tip " + std::to_string(turn)); }
    void killBattleLocIntro() override {}
    void dropAnvil(std::function<void()> landed) override {
        log.push_back("anvil");
        // The landing is kept instead of run, so the test decides when the anvil hits and can look
        // at the state before it.
        anvilLanded = std::move(landed);
    }
    void showEndBattle(bool victory, bool anvil) override {
        log.push_back(std::string("end ") + (victory ? "win" : "loss") + (anvil ? " anvil" : ""));
    }
    std::vector<std::string>& log;
    bool group = false, available = false, luck = false;
    int overlays = 0;
    std::function<void()> anvilLanded;
};

class DuelTurnLoopTest : public BattleTest {
protected:
    // Some tests call this again for a fresh duel. Records, fighters and log are then renewed, but
    // loop and view live on, so flags set on the view carry over.
    void SetUp() override {
        BattleTest::SetUp();
        log.clear();
        heroF = std::make_shared<FakeFighter>(log, "hero");
        villainF = std::make_shared<FakeFighter>(log, "villain");
        duel = DuelTurnLoop::create(loop, view, hero, villain, heroF, villainF);
        ASSERT_TRUE(duel);
    }
    bool logged(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
    // Runs the loop for at least ms at 60 ticks a second: the count is rounded up and one tick is
    // added, so 400 ms makes 24 + 1 = 25 ticks.
    void runMs(double ms) { loop.run(static_cast<std::int64_t>(std::ceil(ms * 60 / 1000)) + 1); }

    std::vector<std::string> log;
    Loop loop;
    FakeView view{log};
    std::shared_ptr<FakeFighter> heroF, villainF;
    std::shared_ptr<DuelTurnLoop> duel;
};

TEST_F(DuelTurnLoopTest, ADuelWithoutBothKnightsOrAgainstItselfIsRefused) {
    TraceCapture traces;
    // Refused are a missing record, one record on both sides and one fighter on both sides; each
    // attempt leaves its own trace.
    EXPECT_FALSE(DuelTurnLoop::create(loop, view, hero, nullptr, heroF, villainF));
    EXPECT_FALSE(DuelTurnLoop::create(loop, view, hero, hero, heroF, villainF));
    EXPECT_FALSE(DuelTurnLoop::create(loop, view, hero, villain, heroF, heroF));
    EXPECT_EQ(traces.count("does not start"), 3);
}

TEST_F(DuelTurnLoopTest, ThePlayerOpensAtOnceAndTheRecordsArePrepared) {
    hero->weapon = 10;
    villain->weapon = 12;
    // The melee range is fixed when the duel is created, so a new one is made after the weapons
    // change.
    duel = DuelTurnLoop::create(loop, view, hero, villain, heroF, villainF);
    EXPECT_EQ(duel->meleeRange, 200);
    // These values are spoiled on purpose: starting the duel has to refill the health, end both
    // streaks and mend the scales. The missing armour is why playerArmourBled is already set at
    // the start.
    villain->currentHealth = 1;
    hero->hitsInARow = villain->hitsInARow = 3;
    hero->currentArmour = 0;
    heroF->scaled = villainF->scaled = false;
    draws({1});
    duel->startDuel();
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_TRUE(duel->tossDone());
    EXPECT_FALSE(duel->startDelay);
    EXPECT_EQ(villain->currentHealth, villain->maxHealth);
    EXPECT_EQ(hero->hitsInARow + villain->hitsInARow, 0);
    EXPECT_TRUE(duel->playerArmourBled);
    EXPECT_TRUE(heroF->myTurn());
    EXPECT_FALSE(villainF->myTurn());
    EXPECT_EQ(duel->totalTurns, 1);
    EXPECT_TRUE(logged("hero.startTurn"));
    EXPECT_TRUE(logged("buttons"));
    EXPECT_TRUE(logged("hero.forceScale 0.500000 0.500000"));
    // The negative horizontal scale mirrors the villain, so the two face each other.
    EXPECT_TRUE(logged("villain.forceScale -0.500000 0.500000"));
    EXPECT_TRUE(heroF->inCombat && villainF->inCombat);
    EXPECT_EQ(view.overlays, 1);
}

TEST_F(DuelTurnLoopTest, TheOpponentOpens500msLaterAndTheFinalNeedsNoToss) {
    draws({2, 1});  // the toss, then the opponent turn's anvil draw
    duel->startDuel();
    EXPECT_FALSE(logged("villain.startTurn"));
    runMs(400);
    // 25 ticks are about 417 ms, short of the 500; the ten ticks that follow pass it.
    EXPECT_FALSE(logged("villain.startTurn"));
    runMs(150);
    EXPECT_TRUE(logged("villain.startTurn"));
    // The opponent's turn has begun, yet the count stays at 0, whereas the player's opening turn
    // counts as 1.
    EXPECT_EQ(duel->totalTurns, 0);
    EXPECT_EQ(drawsLeft(), 0u);

    // A later luck result is the edge test, never a second toss.
    duel->showLuckResult(5, true);
    // Once the toss is done the flag decides the fall: true lets the hero survive it, false drops
    // him in the water.
    duel->showLuckResult(2, false);
    EXPECT_TRUE(logged("hero.survive"));
    EXPECT_TRUE(logged("hero.fall"));

    // A toss stays done for the life of a duel, so the final needs a new one.
    SetUp();
    hero->tournamentBossFight = true;
    duel->startDuel();
    EXPECT_TRUE(logged("hero.startTurn"));
    EXPECT_EQ(drawsLeft(), 0u);
}

TEST_F(DuelTurnLoopTest, NoTurnStartsAfterTheDuelOrWhileAFighterIsAtTheEdge) {
    draws({1});
    duel->startDuel();
    log.clear();
    villainF->fell = true;
    view.group = true;
    // Both values are planted to show that clearing the buttons and the stall count comes before
    // the refusal.
    duel->fightAbandonedCounter = 9;
    duel->startNewTurn();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(view.group);  // the group is disposed all the same
    EXPECT_EQ(duel->fightAbandonedCounter, 0);
    villainF->fell = false;
    duel->battleOver = true;
    duel->startNewTurn();
    EXPECT_TRUE(log.empty());
}

TEST_F(DuelTurnLoopTest, TheAnvilFallsOnceOnADrawOf10000AndWinsTheDuel) {
    draws({2});
    duel->startDuel();
    // The value is queued by its bounds of 1 to 10000, so only the anvil's draw at the start of
    // the opponent's turn can take it. That draw comes before the turn itself, which then never
    // starts.
    drawOf(1, 10000, 10000);
    runMs(550);
    EXPECT_FALSE(logged("villain.startTurn"));
    EXPECT_TRUE(logged("villain.animate Standing " + std::to_string(Eyes::SCARED) + "/" + std::to_string(Mouth::YELL)));
    EXPECT_TRUE(duel->battleOver);
    EXPECT_TRUE(logged("anvil"));
    // A second call must not drop another anvil, because the duel is already over.
    duel->doFightAbandoned();
    EXPECT_EQ(std::count(log.begin(), log.end(), "anvil"), 1);
    ASSERT_TRUE(view.anvilLanded);
    // Calling the stored landing plays out the rest: the sound, the death, the shake and the end
    // screen.
    view.anvilLanded();
    EXPECT_TRUE(logged("sound armoury"));
    EXPECT_TRUE(logged("villain.anvilDeath"));
    EXPECT_TRUE(logged("shake 40"));
    EXPECT_TRUE(logged("end win anvil"));

    // In a tournament final the victory screen opens at once instead.
    SetUp();
    hero->tournamentBossFight = true;
    duel->doFightAbandoned();
    view.anvilLanded();
    EXPECT_TRUE(logged("hero.winTournament"));
    EXPECT_FALSE(logged("end win anvil"));
}

TEST_F(DuelTurnLoopTest, TheStallWatchdogCountsOnlyWhileNoButtonsAreOffered) {
    draws({1});
    duel->startDuel();
    // The opening turn set up the buttons, so a thousand checks leave the count at 0.
    for (int i = 0; i < 1000; ++i) duel->doFrozenCheck();  // the player is choosing
    EXPECT_EQ(duel->fightAbandonedCounter, 0);
    view.available = false;
    // A luck test also holds the count, even with no buttons to use.
    view.luck = true;
    for (int i = 0; i < 1000; ++i) duel->doFrozenCheck();
    EXPECT_EQ(duel->fightAbandonedCounter, 0);
    view.luck = false;
    // From here every check counts. The hero looks up at 300 and to the right at 350; 300 + 50 +
    // 99 = 449 still changes nothing, and the 450th check drops the anvil and sets the count back
    // to 0.
    for (int i = 0; i < 300; ++i) duel->doFrozenCheck();
    EXPECT_TRUE(logged("hero.animate Standing " + std::to_string(Eyes::UP) + "/" + std::to_string(Mouth::NORMAL)));
    for (int i = 0; i < 50; ++i) duel->doFrozenCheck();
    EXPECT_TRUE(logged("hero.animate Standing " + std::to_string(Eyes::RIGHT) + "/" + std::to_string(Mouth::NORMAL)));
    for (int i = 0; i < 99; ++i) duel->doFrozenCheck();
    EXPECT_FALSE(duel->battleOver);
    duel->doFrozenCheck();
    EXPECT_TRUE(duel->battleOver);
    EXPECT_EQ(duel->fightAbandonedCounter, 0);
    EXPECT_TRUE(logged("anvil"));
}

// No group of buttons stands during the opponent's turn; the count runs all the same, so an
// opposing action that never completes still ends in the anvil, unless a guard holds it.
TEST_F(DuelTurnLoopTest, AnOpponentsTurnThatNeverEndsEndsInTheAnvil) {
    enum class Guard { None, Luck, DoNotAnvil, HeroDead, VillainDead };
    struct Case {
        const char* what;
        Guard guard;
        bool anvil;
    };
    const Case cases[] = {{"no guard", Guard::None, true},
                          {"a luck test is up", Guard::Luck, false},
                          {"doNotAnvil", Guard::DoNotAnvil, false},
                          {"the player is dead", Guard::HeroDead, false},
                          {"the opponent is dead", Guard::VillainDead, false}};
    for (const Case& c : cases) {
        SetUp();
        draws({2, 1});  // the opponent opens; his turn's 1-in-10,000 draw misses
        duel->startDuel();
        runMs(550);
        ASSERT_TRUE(logged("villain.startTurn")) << c.what;
        ASSERT_FALSE(view.group) << c.what;
        // One short of 450, so the single check below decides. A guard holds the count at 449 and
        // does not reset it.
        duel->fightAbandonedCounter = 449;
        // Every guard is written in each row, also when it is off, since the view outlives SetUp
        // and would keep the luck test of the row before.
        view.luck = c.guard == Guard::Luck;
        duel->doNotAnvil = c.guard == Guard::DoNotAnvil;
        hero->isAlive = c.guard != Guard::HeroDead;
        villain->isAlive = c.guard != Guard::VillainDead;
        duel->doFrozenCheck();
        EXPECT_EQ(duel->battleOver, c.anvil) << c.what;
        EXPECT_EQ(logged("anvil"), c.anvil) << c.what;
        EXPECT_EQ(duel->fightAbandonedCounter, c.anvil ? 0 : 449) << c.what;
    }
}

TEST_F(DuelTurnLoopTest, LongBattlesAndTheWayBackAfterAnError) {
    draws({1});
    duel->startDuel();
    // The opening was turn 1, so 25 more starts make 26. Going one past 25 shows that the
    // achievement is given once and not again on the next turn.
    for (int t = 2; t <= 26; ++t) duel->startNewTurn();
    EXPECT_EQ(duel->totalTurns, 26);
    EXPECT_EQ(std::count(log.begin(), log.end(), "LONG_BATTLE_25"), 1);

    // A turn start that fails back into the handler does not recurse.
    TraceCapture traces;
    int starts = 0;
    // The restart starts a turn and the hook restarts again from inside it; without a guard the
    // two would call each other without end. The inner call is turned away with a trace, so the
    // turn starts once.
    heroF->onStartTurn = [&] {
        ++starts;
        duel->restartAfterError();
    };
    duel->restartAfterError();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(logged("hero.cancel"));
    EXPECT_TRUE(logged("villain.cancel"));
    EXPECT_TRUE(traces.any("already restarting"));
}

}  // namespace
}  // namespace gld
