/*
 * Checks the panel that ends a duel, first through its static rules for timing, layout and bar
 * lengths, then as a live panel on the fixture's screen. A live panel shows its stars, raises the
 * details, credits gold, stars and experience to the knight, and then fills the experience bar.
 * The tests step the loop to just before or after these moments, so their waits depend on the
 * times that detailsAfterMs gives. creditNow brings the crediting forward, and the rewards must
 * still arrive only once. Each live test closes its panel with killMe.
 */
#include "game/battle/EndBattlePanel.h"

#include "DuelPanelsSupport.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/TexturePack.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld::duelpanelstest {
namespace {

TEST(EndBattlePanelRules, TheDetailsAndTheStarsExitComeLaterForMoreStars) {
    struct Case {
        int stars;
        double details, exit;
    };
    // Up to four stars each adds 800 ms before the details, and the fifth adds 1200 ms; the exit
    // grows by 1000 ms a star. Above five, the times no longer depend on the count: 6 and 30 give
    // the same pair.
    const Case cases[] = {{0, 1000, 3000}, {1, 1800, 4000}, {2, 2600, 5000}, {3, 3400, 6000},
                          {4, 4200, 7000}, {5, 5400, 8000}, {6, 3000, 4000}, {30, 3000, 4000}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EndBattlePanel::detailsAfterMs(c.stars), c.details) << c.stars;
        EXPECT_DOUBLE_EQ(EndBattlePanel::starsExitAfterMs(c.stars), c.exit) << c.stars;
    }
    EXPECT_EQ(EndBattlePanel::starDelayTicks(5, 1), 76);
    EXPECT_EQ(EndBattlePanel::starDelayTicks(5, 5), 450);
    EXPECT_EQ(EndBattlePanel::starDelayTicks(30, 3), 13);  // 4.5 x 3, the fraction cut
}

TEST(EndBattlePanelRules, APrizeOfThirtyStarsLiesInRowsOfTwentyTwoAndEight) {
    const auto places = EndBattlePanel::prizeStarPlaces(30, 400, 200, 800);
    ASSERT_EQ(places.size(), 30u);
    int firstRow = 0;
    // Counts the places level with the first one. Exact comparison works because a row shares one
    // y value.
    for (const auto& p : places) firstRow += p.y == places.front().y ? 1 : 0;
    EXPECT_EQ(firstRow, 22);
    EXPECT_DOUBLE_EQ(places.front().x, 60);
    EXPECT_DOUBLE_EQ(places.front().y, 50);
    // Index 22 is the first star of the second row: back at the left edge, x 60, and 30 units
    // lower.
    EXPECT_DOUBLE_EQ(places[22].x, 60);
    EXPECT_DOUBLE_EQ(places[22].y, 80);
}

TEST(EndBattlePanelRules, TheExperienceBarGrowsToItsShareCappedAtTheFrame) {
    // The full bar is 410 units, so half the needed experience gives 205.
    EXPECT_DOUBLE_EQ(EndBattlePanel::xpBarHeight(50, 100), 205);
    // A next level of 0 gives an empty bar here instead of a division by zero; the fill target
    // below treats the same case as full.
    EXPECT_DOUBLE_EQ(EndBattlePanel::xpBarHeight(5, 0), 0);
    // Arguments are the experience held, the gain, the need for the next level and the frame. 90 +
    // 10 of 100 is 100 %, which is 410 units and fits in 500; the next line cuts it to a frame of
    // 300.
    EXPECT_EQ(EndBattlePanel::xpFillTarget(90, 10, 100, 500), 410);
    EXPECT_EQ(EndBattlePanel::xpFillTarget(90, 10, 100, 300), 300);
    EXPECT_EQ(EndBattlePanel::xpFillTarget(10, 23, 300, 500), 45);  // 11 % x 4.1 = 45.1, cut
    EXPECT_EQ(EndBattlePanel::xpFillTarget(0, 0, 0, 500), 410);     // no next level: full
}

// Adds two helpers to the duel fixture: equip places an item in the knight's first slot, and show
// makes a panel and lays it on the current screen.
class EndBattlePanelTest : public DuelPanelsTest {
protected:
    void equip(const char* kind, int item) {
        // Turned into a string because comparing two char pointers would compare addresses. Any
        // other kind counts as a battle item.
        if (std::string(kind) == "entourage") {
            knight->maxEntourageEquippedSlots = 2;
            knight->entourageInventory.setAt(0, tomeOfKnowledge::getEntourageItemInfo(item, 1));
        } else {
            knight->maxBattleEquippedSlots = 2;
            knight->battleInventory.setAt(0, tomeOfKnowledge::getBattleItemInfo(item, 1));
        }
    }
    std::shared_ptr<EndBattlePanel> show(bool victory, int stars, int xp, int gold) {
        // No opponent is passed, so the panel finds the villain through GlobalVars. The screen
        // also holds the panel from addChild on, so it lives until killMe takes it off.
        auto panel = EndBattlePanel::create(victory, stars, xp, gold, victory ? "VICTORY!" : "DEFEAT!", "The sentence.",
                                            "A fine fight.");
        screen->addChild(panel);
        return panel;
    }
};

TEST_F(EndBattlePanelTest, TheLinesFollowTheRulesInTheirOrder) {
    struct Case {
        const char* what;
        bool victory, final, herald, doubler, ready, inTournament;
        int level, currentXP, nextXP, xp, gold, stars;
        const char* xpLine;
        const char* goldLine;
        int creditedGold;
    };
    // The herald adds a fifth to the gold, rounded up: 101 x 1.2 = 121.2 becomes 122. Reaching the
    // need exactly, 90 + 10 of 100, already levels up. In the loss row both items are worn and
    // change nothing: 15 gold stays 15.
    const Case cases[] = {
        {"plain win", true, false, false, false, false, false, 3, 0, 100, 40, 20, 2, "You earned 40 xp.",
         "20 gold won. A fine fight.", 20},
        {"herald and doubler", true, false, true, true, false, false, 3, 0, 1000, 40, 101, 2,
         "You earned 80 xp (XP DOUBLED!)", "122 gold won. A fine fight.", 122},
        {"level up", true, false, false, false, false, false, 3, 90, 100, 10, 5, 1,
         "You earned 10 xp. You have levelled up!", "5 gold won. A fine fight.", 5},
        {"maximum level", true, false, false, false, false, false, 50, 90, 100, 10, 5, 1,
         "You have reached the maximum character level for the game.", "5 gold won. A fine fight.", 5},
        {"waiting for a tournament", true, false, false, false, true, false, 3, 90, 100, 10, 5, 1,
         "Enter the tournament to earn more XP!", "5 gold won. A fine fight.", 5},
        {"final", true, true, false, false, false, true, 3, 0, 100, 10, 500, 30, "You earned 10 xp.",
         "You won 500 gold and 30 stars.", 500},
        {"loss", false, false, true, true, false, false, 3, 0, 100, 0, 15, 0, "You did not earn any xp.",
         "15 gold was left to your estate as a consolation prize.", 15},
    };
    for (const Case& c : cases) {
        // Undoes what equip did for the row before, which raised the slots to 2 and left its item
        // in place.
        knight->maxEntourageEquippedSlots = 1;
        knight->entourageInventory = Value::array();
        knight->battleInventory = Value::array();
        if (c.herald) equip("entourage", Entourage::HERALD);
        if (c.doubler) equip("battle", SpecialItems::XP_DOUBLER);
        knight->characterLevel = c.level;
        knight->currentXP = c.currentXP;
        knight->nextXP = c.nextXP;
        knight->readyForTournament = c.ready;
        knight->tournamentInProgress = c.inTournament;
        const auto l =
            EndBattlePanel::composeLines(c.victory, c.stars, c.xp, c.gold, "A fine fight.", c.final, *knight);
        EXPECT_EQ(l.xpLine, c.xpLine) << c.what;
        EXPECT_EQ(l.goldLine, c.goldLine) << c.what;
        // The number credited must be the one the line names, bonus included.
        EXPECT_EQ(l.gold, c.creditedGold) << c.what;
    }
}

TEST_F(EndBattlePanelTest, CountsOfferTheirAchievementsAtTheirExactCountAndStarStreaksCount) {
    // These numbers sit exactly on their marks: 10 wins, a streak of 5, and 10 + 15 = 25 battles
    // fought.
    knight->wins = 10;
    knight->winningStreak = 5;
    knight->losses = 15;
    villain->characterName = "Cindervale";
    villain->zuvuzeOfLegend = true;
    knight->currentTournament = 15;
    // The streak counters go in by reference. A five-star win takes the first from 4 to 5, which
    // earns the streak's achievement, and sets the one-star count back to 0.
    int five = 4, one = 3;
    auto got = EndBattlePanel::achievementsFor(true, 5, *knight, villain.get(), five, one);
    std::vector<int> ids;
    for (const auto& e : got) ids.push_back(e.id());
    const std::vector<int> expected{Achievements::CINDERVALE.id(),          Achievements::WIN_TOURNAMENT.id(),
                                    Achievements::WIN_ALL_TOURNAMENTS.id(), Achievements::WIN_5_IN_A_ROW.id(),
                                    Achievements::WIN_10_BATTLES.id(),      Achievements::FIGHT_25_BATTLES.id(),
                                    Achievements::FIVE_STARS_STREAK_5.id()};
    // Compares the whole list, so the order in which achievements are offered is fixed as well.
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(five, 5);
    EXPECT_EQ(one, 0);
    // Now each count is one past its mark (11 wins, a streak of 6, 26 battles) and the duel is
    // lost, so nothing is offered. A null opponent is accepted, and the loss ends the five-star
    // streak.
    knight->wins = 11;
    knight->winningStreak = 6;
    got = EndBattlePanel::achievementsFor(false, 0, *knight, nullptr, five, one);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(five, 0);
}

TEST_F(EndBattlePanelTest, ALossCreditsTheConsolationOnceTheDetailsHaveRisen) {
    knight->gold = 100;
    knight->tournamentInProgress = true;
    knight->fiveStarsStreak = 3;
    knight->oneStarsStreak = 2;
    const int xpBefore = knight->currentXP;
    auto panel = show(false, 0, 50, 15);
    runTicks(1);
    EXPECT_TRUE(played("Farce"));
    EXPECT_EQ(knight->gold, 100) << "not before the picture has risen";
    // Passes the 1000 ms that detailsAfterMs gives for no stars.
    runFor(1100);
    EXPECT_TRUE(panel->credited());
    EXPECT_EQ(knight->gold, 115);
    // The panel was handed 50 experience, but a loss credits none of it.
    EXPECT_EQ(knight->currentXP, xpBefore);
    EXPECT_EQ(knight->tournamentPhaseLosses, 1);
    // A loss ends both star streaks, which began at 3 and 2.
    EXPECT_EQ(knight->fiveStarsStreak, 0);
    EXPECT_EQ(knight->oneStarsStreak, 0);
    panel->killMe();
}

TEST_F(EndBattlePanelTest, AFiveStarWinCreditsAfterTheStarsAndCreditsOnlyOnce) {
    knight->characterLevel = 3;
    knight->currentXP = 0;
    // Far above the 40 to be won, so no level-up interferes with the totals or the fill.
    knight->nextXP = 1000;
    knight->gold = 0;
    knight->stars = 0;
    auto panel = show(true, 5, 40, 30);
    int credits = 0;
    panel->setOnCredited([&credits] { ++credits; });
    // The details start at 5400 ms and take time to rise. The crediting falls between 900 and 1200
    // ms after that, so this stops short of it and the next run passes it.
    runFor(5400 + 900);
    EXPECT_FALSE(panel->credited()) << "the details are still rising";
    runFor(300);
    EXPECT_TRUE(panel->credited());
    EXPECT_EQ(knight->gold, 30);
    EXPECT_EQ(knight->stars, 5);
    EXPECT_EQ(knight->currentXP, 40);
    // A second crediting must do nothing: the gold stays at 30 and the callback has run once.
    panel->creditNow();
    EXPECT_EQ(knight->gold, 30);
    EXPECT_EQ(credits, 1);
    EXPECT_TRUE(played("fillUpXPBar"));
    // The emitter rises with the bar: 40 of 1000 xp is a target of 16 units.
    runTicks(2);
    // 40 of 1000 is 4 %, and 4 x 4.1 = 16.4 is cut to 16. The emission rate is then 10 + 8 = 18
    // and the particle limit 36.
    const auto emitter = GlobalVars::TopPDparticleLayer->particle();
    ASSERT_TRUE(emitter);
    EXPECT_DOUBLE_EQ(emitter->emissionRate(), 10 + 16 * 0.5);
    EXPECT_EQ(emitter->maxNumParticles(), 20 + 16);
    EXPECT_DOUBLE_EQ(emitter->config().sourceVarianceX, 45);
    runFor(3000);
    EXPECT_FALSE(played("fillUpXPBar")) << "the fill's loop stops when it ends";
    EXPECT_EQ(panel->getField("stage")->toString(), "done");
    panel->killMe();
}

TEST_F(EndBattlePanelTest, CreditingEarlyGivesTheRewardsOnceAndAGonePanelIgnoresItsLateSteps) {
    knight->characterLevel = 3;
    knight->currentXP = 0;
    knight->nextXP = 1000;
    knight->gold = 0;
    auto panel = show(true, 5, 40, 30);
    // Well before the 5400 ms at which the details would start, so the rewards can only come from
    // creditNow.
    runFor(2000);
    panel->creditNow();
    EXPECT_EQ(knight->gold, 30);
    EXPECT_EQ(knight->currentXP, 40);
    panel->killMe();
    // Closing takes the panel off the screen and drops its textures from the pool.
    EXPECT_FALSE(panel->parent());
    EXPECT_FALSE(TexturePack::getTexturePack(EndBattlePanel::kPool, "starsBig"));
    runFor(9000);  // the stars' exit, the details and the fill would all have come by now
    EXPECT_EQ(knight->gold, 30);
    EXPECT_EQ(knight->currentXP, 40);
    // The test lets go of its own reference last, then runs on, so that a step still waiting would
    // act on a panel the test no longer keeps alive.
    panel.reset();
    runFor(100);
}

TEST_F(EndBattlePanelTest, ATournamentFinalShowsThirtySmallStarsAndCreditsThemAll) {
    knight->tournamentBossFight = true;
    knight->tournamentInProgress = true;
    knight->stars = 0;
    villain->zuvuzeOfLegend = true;
    auto panel = show(true, 30, 100, 1000);
    EXPECT_TRUE(panel->finalWin);
    runTicks(1);
    // All thirty are counted after a single tick, before their staggered delays have passed.
    EXPECT_EQ(panel->getField("starsShown")->toInt(), 30);
    EXPECT_TRUE(played("wonStar5"));
    // More than five stars bring the details at 3000 ms; the rest covers their rise.
    runFor(3000 + 1100);
    EXPECT_EQ(knight->stars, 30);
    EXPECT_TRUE(earned(Achievements::WIN_TOURNAMENT.id()));
    EXPECT_EQ(knight->tournamentPhaseWins, 1);
    panel->killMe();
}

TEST_F(EndBattlePanelTest, AWinReadsTheOpponentItIsHandedNotTheRegistrysEmptySlot) {
    villain->characterName = "Cindervale";
    // Empties only the shared slot. The fixture's own pointer keeps the villain alive, and he is
    // passed to create as the last argument.
    GlobalVars::villainCharacterObject.reset();
    auto panel = EndBattlePanel::create(true, 1, 10, 10, "VICTORY!", "The sentence.", "One star.", villain);
    screen->addChild(panel);
    // One star brings the details at 1800 ms, and 1200 ms more covers the rise and the crediting.
    runFor(1800 + 1200);
    EXPECT_TRUE(panel->credited());
    EXPECT_TRUE(earned(Achievements::CINDERVALE.id()));
    panel->killMe();
}

TEST_F(EndBattlePanelTest, AchievementsStillReachTheRootAfterTheScreenCurrentAtTheStartHasGone) {
    villain->characterName = "Cindervale";
    // A screen laid over the duel (the tournament's victory) is current when the panel is made
    // and closes at once.
    auto over = BaseMenu::make<HoldingScreen>(screen->context());
    // Making the screen has already made it the current one. Without that, the panel would start
    // under the duel's own screen and the case would not arise.
    ASSERT_EQ(GlobalVars::currentMenu, over);
    auto panel = show(true, 1, 10, 10);
    over->killMe();
    // Drops the test's reference too, so the panel has to reach the achievements' display without
    // the screen that was current when it was made.
    over.reset();
    runFor(1800 + 1200);
    EXPECT_TRUE(panel->credited());
    EXPECT_TRUE(earned(Achievements::CINDERVALE.id()));
    panel->killMe();
}

}  // namespace
}  // namespace gld::duelpanelstest
