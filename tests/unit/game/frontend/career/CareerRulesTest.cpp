/*
 * Checks the rules behind a knight's career screens: captions, prices, sweep timing, colour
 * mixing, clamped values and level grants. Most tests call static functions of the menu classes
 * directly, without creating a menu, and compare the result with fixed values. The
 * CareerRecordTest case is different: it uses the game-loop fixture and a real CharacterObject,
 * asks LevelRewards::rowFor for the row that fits the record, passes it to grant and reads the
 * change back from the record. The colour test works through state held in colorUtils, and the
 * horse test through the stable list in tomeOfTime.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/frontend/CongratulationsMenu.h"
#include "game/frontend/DungeonPreviewMenu.h"
#include "game/frontend/EndGameMenu.h"
#include "game/frontend/LevelRewards.h"
#include "game/frontend/LevelUpMenu.h"
#include "game/frontend/NicknameMenu.h"
#include "game/frontend/OutroMenu.h"
#include "game/frontend/UpgradeHorseMenu.h"
#include "game/frontend/WinGameMenu.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/colorUtils.h"
#include "support/GameLoopTest.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

using testsupport::GameLoopTest;

// The end of the gold part shows which kind of title it is. A dash means a silver rank follows, as
// "Realm Zuvuze-" and "Errant" at 12; an exclamation mark means a new order stands alone, as at 10
// and 50. The knighting carries neither mark.
TEST(PromotionCaption, TheKnightingAndTheRanksReadAsOneTitle) {
    struct Case {
        int level;
        bool knighting;
        const char* gold;
        const char* silver;
        const char* rank;
    };
    for (const Case& c : {
             Case{1, true, "Hedge", "Zuvuze", "You have been welcomed into the order of..."},
             Case{12, false, "Realm Zuvuze-", "Errant", "You have been promoted to the rank of ... "},
             Case{10, false, "Realm Zuvuze!", "", "You have been made a member of a new order! You are now a ..."},
             Case{50, false, "Grail Zuvuze!", "", "You have reached the highest order of knighthood..."},
             Case{49, false, "Grand Marshall-", "Commander", "You have been promoted to the rank of ... "},
         }) {
        SCOPED_TRACE(c.level);
        const auto caption = CongratulationsMenu::captionFor(c.level, c.knighting);
        EXPECT_EQ(caption.gold, c.gold);
        EXPECT_EQ(caption.silver, c.silver);
        EXPECT_EQ(caption.rankText, c.rank);
    }
    // The level line is built from the number, except at the knighting, where a fixed sentence
    // replaces it.
    EXPECT_EQ(CongratulationsMenu::captionFor(12, false).levelupText, "Congratulations, you have reached level 12");
    EXPECT_EQ(CongratulationsMenu::captionFor(1, true).levelupText,
              "For your valiant efforts, the King has knighted you.");
}

TEST(Graveyard, ThePriceAndItsLine) {
    struct Case {
        int level, cost;
    };
    // The prices fit one and a half times the level plus one, with halves rounded up: level 3
    // gives 5.5 and costs 6, level 31 gives 47.5 and costs 48, level 10 gives exactly 16. Odd and
    // even levels are both listed so that a change of rounding shows.
    for (const Case& c : {Case{1, 3}, Case{2, 4}, Case{3, 6}, Case{10, 16}, Case{31, 48}, Case{50, 76}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(EndGameMenu::resurrectionCost(c.level), c.cost);
    }
    // The cost comes first and the stars held second. This line prints just the stars held, so
    // swapped arguments would show up as (3).
    EXPECT_EQ(EndGameMenu::resCostLine(3, 2),
              "You don't have enough stars (2) to resurrect. When you run out of stars, you must test your luck to "
              "avoid losing a random talent point.");
    // Exactly enough stars is enough.
    EXPECT_EQ(EndGameMenu::resCostLine(16, 16), "To resurrect costs 16 stars (you have 16)...or test your luck?");
}

TEST(VictoryField, ASweepLasts124FramesAndTurnsAtItsBounds) {
    // Starts at the lower bound, counting up. step takes the percent and the direction but not the
    // turned flag, which is purely a result.
    WinGameMenu::Sweep s{WinGameMenu::kLowest, true, false};
    int frames = 0, turns = 0;
    std::vector<int> turnAt;
    for (int f = 1; f <= 124 * 4; ++f) {
        // The direction is fed back from the result, so step itself has to reverse it at a bound
        // for the next sweep to run the other way.
        s = WinGameMenu::step(s.percent, s.countingUp);
        ++frames;
        if (s.turned) {
            ++turns;
            turnAt.push_back(f);
        }
    }
    // Four sweeps of 124 frames, two up and two down. The exact list also proves that turned is
    // set for one frame per turn; a flag that stayed set would add 125 and so on.
    EXPECT_EQ(turnAt, (std::vector<int>{124, 248, 372, 496}));
    EXPECT_EQ(turns, 4);
}

// Every later sweep starts from the colour shown at the turn: the mix gives that colour at the
// progress the sweep starts from, up or down.
TEST(VictoryField, ANewSweepStartsFromTheColourShown) {
    struct Case {
        std::uint32_t shown, finish;
        bool up;
        double startProgress, endProgress;
    };
    // The middle case counts down, so it begins at progress 1 and must find the shown colour there
    // and the finish at 0. mixEnds has to order the two ends by direction for this to hold.
    for (const Case& c : {Case{0x3366CC, 0xFF8800, true, 0, 1}, Case{0x12AB34, 0x000000, false, 1, 0},
                          Case{0xFFFFFF, 0x00FF00, true, 0, 1}}) {
        SCOPED_TRACE(c.shown);
        const auto ends = WinGameMenu::mixEnds(c.shown, c.finish, c.up);
        colorUtils::calculateStartAndFinalColorsArgbs(ends[0], ends[1]);
        EXPECT_EQ(colorUtils::calculateColorBasedOnProgress(c.startProgress), c.shown);
        EXPECT_EQ(colorUtils::calculateColorBasedOnProgress(c.endProgress), c.finish);
    }
    // The ends of the mix stay in colorUtils between calls, as the progress is the only argument
    // above, so they are cleared here for whatever test runs next.
    colorUtils::reset();
}

TEST(VictoryField, TheLegendsComeRoundInOrder) {
    int n = 0;
    std::vector<int> seen;
    // Eighteen steps from 0 run past the wrap: the sixteenth gives legend 16 and the seventeenth
    // is back at 1.
    for (int i = 0; i < 18; ++i) seen.push_back(n = WinGameMenu::nextLegend(n));
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[15], 16);
    EXPECT_EQ(seen[16], 1);
    // A number outside the round, below or above, restarts it at 1 instead of being stepped on
    // from.
    EXPECT_EQ(WinGameMenu::nextLegend(-4), 1);
    EXPECT_EQ(WinGameMenu::nextLegend(99), 1);
}

TEST(MiddleScreens, TextsAndChoices) {
    EXPECT_EQ(NicknameMenu::subTextFor("wits", false),
              "For your brilliant tactical mind, mastery of both attack and defence and your cunning, the people have "
              "given you the nickname of...");
    // The bizarre draw overrides the stat's text.
    EXPECT_EQ(NicknameMenu::subTextFor("vitality", true),
              "Inexplicably and for good or ill, the people have coined for you the nickname of...");
    EXPECT_EQ(UpgradeHorseMenu::subTextFor("Pootle"),
              "Word of your fame has spread throughout the realms. A powerful sorcerer appears in town and meets with "
              "you late in the evening. They have offered to transmogrify your horse Pootle into a fantastical beast, "
              "should your heart desire it.");
    // Collecting into a set ignores order and duplicates, so this fixes which horse types are
    // offered, with 1 left out, but not how many entries there are.
    std::set<int> types;
    for (const auto& c : UpgradeHorseMenu::choices()) types.insert(c.typeNum);
    EXPECT_EQ(types, (std::set<int>{0, 2, 3, 4}));
    struct Arena {
        int stored, shown;
    };
    // The stored arena is clamped to 3 to 8 for display: 2 and -1 show as 3, 9 shows as 8, and
    // both bounds pass unchanged.
    for (const Arena& a : {Arena{3, 3}, Arena{8, 8}, Arena{0, 3}, Arena{2, 3}, Arena{9, 8}, Arena{-1, 3}}) {
        SCOPED_TRACE(a.stored);
        EXPECT_EQ(DungeonPreviewMenu::arenaShown(a.stored), a.shown);
    }
    // A nickname or a name with markup is written as it stands.
    EXPECT_NE(OutroMenu::firstPageText("<b>Sir X</b>", "").find("heard of <b>Sir X</b>, known"), std::string::npos);
    // An empty nickname leaves an empty pair of quotes in the sentence; the phrase around it is
    // not dropped.
    EXPECT_NE(OutroMenu::firstPageText("Sir X", "").find("as ''."), std::string::npos);
}

class CareerRecordTest : public GameLoopTest {
protected:
    // This override replaces the base set-up, so the base version must be called explicitly, and
    // it runs before the character seams go in.
    void SetUp() override {
        GameLoopTest::SetUp();
        installCharacterSeams();
    }
};

// The grant adds what the row says to the record, once per call, and the gift horse is a copy of
// the stable's first, not the same record.
TEST_F(CareerRecordTest, TheGrantsReachTheRecord) {
    auto knight = CharacterObject::create(true, "Sir Percival");
    // The level is set by hand because rowFor reads it from the record. Checking plain totals
    // after an adding grant relies on a new knight holding no gold and no stars.
    knight->characterLevel = 10;
    LevelRewards::grant(LevelRewards::rowFor(*knight), *knight);
    EXPECT_EQ(knight->gold, 5000);
    EXPECT_EQ(knight->stars, 25);
    knight->characterLevel = 38;
    // Level 38 opens the next arena after those the record already has, so the count is put at 7
    // first, as it would be by then in a full career. The grant must raise the count and also note
    // arena 8 as the new one.
    knight->maxArenas = 7;
    LevelRewards::grant(LevelRewards::rowFor(*knight), *knight);
    EXPECT_EQ(knight->maxArenas, 8);
    EXPECT_EQ(knight->myNewArena, 8);
    // Going back from 38 to 14 is fine here, since the row depends on the level and counts of the
    // moment. A new knight has one follower slot, and this grant makes it two.
    knight->characterLevel = 14;
    LevelRewards::grant(LevelRewards::rowFor(*knight), *knight);
    EXPECT_EQ(knight->maxEntourageEquippedSlots, 2);

    ASSERT_TRUE(LevelRewards::giveFirstStableHorse(*knight));
    // Fatal checks, because the lines below call front() on the list and dereference the horse.
    ASSERT_EQ(tomeOfTime::horsesForSaleToday.size(), 11u);
    ASSERT_TRUE(knight->horseObject);
    EXPECT_NE(knight->horseObject.get(), tomeOfTime::horsesForSaleToday.front().get());
    EXPECT_EQ(knight->horseObject->characterName, tomeOfTime::horsesForSaleToday.front()->characterName);
    EXPECT_TRUE(knight->ownsHorse);
    // Writing to the gift must leave the stable's horse alone. This goes beyond the pointer check
    // above by showing that the type number itself is not shared.
    knight->horseObject->horseTypeNum = 3;
    EXPECT_NE(tomeOfTime::horsesForSaleToday.front()->horseTypeNum, 3);
}

TEST(TalentShields, StandWhereTheirNumbersAre) {
    // The set holds views, not copies, so the stat names must outlive the loop over the shields.
    std::set<std::string_view> stats;
    for (const auto& s : LevelUpMenu::shields()) {
        stats.insert(s.stat);
        // Each number stands over its shield's tap area.
        EXPECT_GE(s.numberX, s.x);
        EXPECT_LE(s.numberX, s.x + LevelUpMenu::kShieldSize);
    }
    EXPECT_EQ(stats, (std::set<std::string_view>{"baseStrength", "baseAgility", "baseWits", "baseVitality"}));
}

}  // namespace
}  // namespace gld
