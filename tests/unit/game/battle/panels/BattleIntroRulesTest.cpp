/*
 * Checks the rules that settle what a duel looks like before it starts: the arena, the stake, the
 * opponent's words, the dimmed ready button, who stands opposite, and the title, height and theme
 * of a legend's reveal. The tests set fields on the fixture's knight and villain and call the
 * static functions of the two menus directly, so neither menu is built. Values stay on the knight
 * from one step to the next, which makes the order of steps inside a test matter. chooseArena also
 * writes to the knight it is given.
 */
#include "game/battle/BattleIntroMenu.h"
#include "game/battle/BossBattleMenu.h"

#include "DuelPanelsSupport.h"

namespace gld::duelpanelstest {
namespace {

// An empty fixture that gives the tests their own suite name. The second unnamed namespace below
// is the same one within this source, so its test can use the class too.
class BattleIntroRulesTest : public DuelPanelsTest {};

TEST_F(BattleIntroRulesTest, TheArenaComesFromTheNumberSetTheNewArenaAndTheFinal) {
    struct Case {
        const char* what;
        int set, maxArenas, newArena, tournament;
        bool intro, final;
        int arena, newArenaAfter;
    };
    // Each row puts one rule above the next: the new arena 7 beats the final, a final takes
    // maxArenas (6), and tournament 16 goes to arena 5 although 8 are open.
    const Case cases[] = {
        {"kept", 4, 6, 0, 1, false, false, 4, 0},
        {"intro", 0, 6, 0, 1, true, false, 1, 0},
        {"new arena wins", 4, 6, 7, 1, false, true, 7, 0},
        {"final: newest arena", 2, 6, 0, 3, false, true, 6, 0},
        {"final of 16: the Graveyard", 2, 8, 0, 16, false, true, 5, 0},
        {"outside 1-8 read as 1", 12, 6, 0, 1, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        knight->maxArenas = c.maxArenas;
        knight->myNewArena = c.newArena;
        knight->currentTournament = c.tournament;
        knight->introInProgress = c.intro;
        knight->tournamentBossFight = c.final;
        EXPECT_EQ(BattleIntroMenu::chooseArena(c.set, *knight), c.arena) << c.what;
        // A new arena is used up by being chosen: 7 goes back to 0, so the next duel does not
        // return there by itself.
        EXPECT_EQ(knight->myNewArena, c.newArenaAfter) << c.what;
    }
    knight->tournamentBossFight = false;
    knight->introInProgress = false;
    knight->maxArenas = 2;
    // With no number set and no special case, the arena is drawn from 1 to maxArenas. The loop
    // checks the range only, not that both numbers turn up.
    for (int i = 0; i < 20; ++i) {
        const int drawn = BattleIntroMenu::chooseArena(0, *knight);
        EXPECT_TRUE(drawn == 1 || drawn == 2);
    }
}

TEST_F(BattleIntroRulesTest, TheStakeAndTheBubbleFollowTheContest) {
    // The joust's stake grows by the hundred: 7 gives 100 x 7 = 700.
    EXPECT_EQ(BattleIntroMenu::stakeFor("jousting", 7), 700);
    EXPECT_EQ(BattleIntroMenu::stakeFor("archery", 9), 5);
    EXPECT_EQ(BattleIntroMenu::stakeFor("combat", 1), 1);
    knight->tournamentInProgress = false;
    // He has a horse, so gold is the one thing that changes between the two joust checks: 650 is
    // short of 700, 800 is enough.
    knight->ownsHorse = true;
    knight->gold = 650;
    EXPECT_EQ(BattleIntroMenu::speechFor("jousting", *knight, 700, "Hi"),
              "Sir, you must have at least 700 gold for the prize pool should you wish to joust against me.");
    EXPECT_TRUE(BattleIntroMenu::readyDimmed("jousting", *knight, 700));
    knight->gold = 800;
    EXPECT_FALSE(BattleIntroMenu::readyDimmed("jousting", *knight, 700));
    knight->bow = 0;
    EXPECT_EQ(BattleIntroMenu::speechFor("archery", *knight, 5, "Hi"),
              "Sir Zuvuze, you must buy a bow before you can compete against me. Visit the weapons shop and return!");
    EXPECT_TRUE(BattleIntroMenu::readyDimmed("archery", *knight, 5));
    // An empty line is replaced by a stock one. The missing bow from the step above does not
    // matter to combat.
    EXPECT_EQ(BattleIntroMenu::speechFor("combat", *knight, 1, ""), "Dark deeds are afoot this day.");
    EXPECT_EQ(BattleIntroMenu::speechFor("combat", *knight, 1, "Have at thee!"), "Have at thee!");
    knight->tournamentInProgress = true;
    EXPECT_EQ(BattleIntroMenu::speechFor("jousting", *knight, 700, "Onward."), "Onward.");
    EXPECT_FALSE(BattleIntroMenu::readyDimmed("jousting", *knight, 700));
}

TEST_F(BattleIntroRulesTest, ALegendOutsideAFinalOrThePlayersOwnRecordIsReplaced) {
    villain->zuvuzeOfLegend = true;
    knight->tournamentBossFight = false;
    // Compares pointers: a different record must come back, not the same one altered.
    EXPECT_NE(BattleIntroMenu::opponentFor(villain, *knight), villain);
    knight->tournamentBossFight = true;
    EXPECT_EQ(BattleIntroMenu::opponentFor(villain, *knight), villain);
    // Still during the final, so the exception for legends does not let the knight meet himself.
    EXPECT_NE(BattleIntroMenu::opponentFor(knight, *knight), knight);
    EXPECT_TRUE(BattleIntroMenu::opponentFor(nullptr, *knight));
}

}  // namespace
}  // namespace gld::duelpanelstest

namespace gld::duelpanelstest {
namespace {

// The ride back starts at 750 and drops 20 per tournament: 750 + 20 x 8 = 910 for the ninth. The
// sixteenth would come to 1050 but stops at 950. The theme differs between the odd and the even
// numbers tested.
TEST_F(BattleIntroRulesTest, TheRevealNamesTheTournamentRidesBackLowerForLaterOnesAndPicksItsTheme) {
    struct Case {
        int tournament;
        const char* title;
        double y;
        const char* theme;
    };
    const Case cases[] = {
        {1, "Zuvuze of Legend I", 750, "ZuvuzeOfLegendIntro2"},
        {2, "Zuvuze of Legend II", 770, "ZuvuzeOfLegendIntro_Alternative"},
        {9, "Zuvuze of Legend IX", 910, "ZuvuzeOfLegendIntro2"},
        {16, "Zuvuze of Legend XVI", 950, "ZuvuzeOfLegendIntro_Alternative"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BossBattleMenu::legendTitle(c.tournament), c.title);
        EXPECT_DOUBLE_EQ(BossBattleMenu::rideBackY(c.tournament), c.y) << c.tournament;
        EXPECT_EQ(BossBattleMenu::themeFor(c.tournament), c.theme) << c.tournament;
    }
}

}  // namespace
}  // namespace gld::duelpanelstest
