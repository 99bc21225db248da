/*
 * Fixes the reward for every level from 1 to 50, along with the texts and the handling of levels
 * outside that range. A table lists what each level should give, and the main test walks it in
 * order, asking rowFor for a row, checking it against the table and then applying its slots and
 * arena to a running R::Counts. That order matters, because rows depend on the counts left by
 * earlier levels. The other tests use fresh counts and look at single levels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/LevelRewards.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

using R = LevelRewards;

// One line of the career table. It holds what can be stated per level; values that depend on the
// running counts, such as the arena number, are collected and checked separately in the test.
struct Expected {
    int level;
    // The frame goes with the kind of reward: 1 for a shop or battle skill, 2 for either sort of
    // slot, 5 for bonus stars, 8 for a new order, 9 for an arena.
    int frame;
    const char* heading;
    int gold, stars;
    // The screen that "Next" leads to: a middle screen for arenas, the nickname and the horse,
    // otherwise the talents.
    const char* next;
};

constexpr const char* kTalents = "LevelUpMenu";
constexpr const char* kStars = "Stars bonus!";
constexpr const char* kSlot = "Extra battle slot unlocked!";
constexpr const char* kFollower = "Extra entourage slot unlocked!";
constexpr const char* kFirework = "Firework avoidance increased!";
constexpr const char* kCritical = "Critical hit increased!";

// Every level of a career in order, each granted to the counts the last left behind.
const std::vector<Expected>& career() {
    // The star bonuses equal one and a half times the level with halves rounded up: 28 gives 42,
    // and 31 gives 46.5, so 47. New orders come every tenth level and pay 500 gold per level and 5
    // stars per two levels, so level 30 pays 15000 and 75.
    static const std::vector<Expected> rows{
        {1, 10, "The King gives you 500 gold and a gift:", 500, 0, kTalents},
        {2, 1, "New shop unlocked: Armoury!", 0, 0, kTalents},
        {3, 1, "New shop unlocked: Alchemist!", 0, 0, kTalents},
        {4, 1, "New battle skill unlocked: Push Luck!", 0, 0, kTalents},
        {5, 2, kSlot, 0, 0, kTalents},
        {6, 1, "New battle skill unlocked: Taunt!", 0, 0, kTalents},
        {7, 9, "New arena unlocked: Dark Dungeons!", 0, 0, "DungeonPreviewMenu"},
        {8, 1, "New battle skill unlocked: Grapple!", 0, 0, kTalents},
        {9, 1, "New battle skill unlocked: Coup De Fart!", 0, 0, "NicknameMenu"},
        {10, 8, "New order: Realm Zuvuze", 5000, 25, kTalents},
        {11, 1, "New battle skill unlocked: Switch Weapon!", 0, 0, kTalents},
        {12, 1, "New battle skill unlocked: Smite!", 0, 0, kTalents},
        {13, 9, "New arena unlocked: Druid Island!", 0, 0, "DungeonPreviewMenu"},
        {14, 2, kFollower, 0, 0, kTalents},
        {15, 2, kSlot, 0, 0, kTalents},
        {16, 1, "New battle skill unlocked: Rainmaker!", 0, 0, kTalents},
        {17, 1, "New battle skill unlocked: Cleave!", 0, 0, kTalents},
        {18, 9, "New arena unlocked: The Graveyard!", 0, 0, "DungeonPreviewMenu"},
        {19, 1, "New battle skill unlocked: Point Blank!", 0, 0, kTalents},
        {20, 8, "New order: Lord Zuvuze", 10000, 50, kTalents},
        {21, 1, "New battle skill unlocked: Sacrifice!", 0, 0, kTalents},
        {22, 7, kFirework, 0, 0, kTalents},
        {23, 9, "New arena unlocked: Devil's Pass!", 0, 0, "DungeonPreviewMenu"},
        {24, 2, kFollower, 0, 0, kTalents},
        {25, 2, kSlot, 0, 0, kTalents},
        {26, 6, kCritical, 0, 0, kTalents},
        {27, 9, "New arena unlocked: Fathomless Caverns!", 0, 0, "DungeonPreviewMenu"},
        {28, 5, kStars, 0, 42, kTalents},
        {29, 11, "Horse Upgraded!", 0, 0, "UpgradeHorseMenu"},
        {30, 8, "New order: Seneschal", 15000, 75, kTalents},
        {31, 5, kStars, 0, 47, kTalents},
        {32, 7, kFirework, 0, 0, kTalents},
        {33, 5, kStars, 0, 50, kTalents},
        {34, 2, kFollower, 0, 0, kTalents},
        {35, 2, kSlot, 0, 0, kTalents},
        {36, 6, kCritical, 0, 0, kTalents},
        {37, 5, kStars, 0, 56, kTalents},
        {38, 9, "New arena unlocked: The Beanstalks!", 0, 0, "DungeonPreviewMenu"},
        {39, 5, kStars, 0, 59, kTalents},
        {40, 8, "New order: Grand Marshall", 20000, 100, kTalents},
        {41, 5, kStars, 0, 62, kTalents},
        {42, 7, kFirework, 0, 0, kTalents},
        {43, 5, kStars, 0, 65, kTalents},
        {44, 2, kFollower, 0, 0, kTalents},
        {45, 5, kStars, 0, 68, kTalents},
        {46, 6, kCritical, 0, 0, kTalents},
        {47, 5, kStars, 0, 71, kTalents},
        {48, 5, kStars, 0, 72, kTalents},
        {49, 5, kStars, 0, 74, kTalents},
        {50, 8, "New order: Grail Zuvuze", 25000, 125, kTalents},
    };
    return rows;
}

TEST(LevelRewards, EveryLevelOfACareerHasItsRowAndTheCountsClimb) {
    R::Counts counts;  // a new record: one battle slot, one follower, two arenas
    // Stops at once if a line is lost or doubled, since the loop takes its levels from the table
    // and would otherwise skip a missing one silently.
    ASSERT_EQ(career().size(), 50u);
    std::vector<int> arenasOpened, battleSlotsShown, followersShown;
    for (const Expected& e : career()) {
        SCOPED_TRACE(e.level);
        // The counts passed in are those from before this level's reward, so they must not be
        // updated until the checks below are done.
        const R::Row row = R::rowFor(e.level, counts);
        EXPECT_EQ(row.level, e.level);
        EXPECT_EQ(row.frame, e.frame);
        EXPECT_EQ(row.heading, e.heading);
        EXPECT_FALSE(row.subText.empty());
        EXPECT_EQ(row.gold, e.gold);
        EXPECT_EQ(row.stars, e.stars);
        EXPECT_EQ(row.nextScreen, e.next);
        // Level 1 alone offers gifts, in addition to its 500 gold.
        EXPECT_EQ(row.gifts, e.level == 1);
        // At most one of the middle screens, and only the one "Next" leads to.
        EXPECT_EQ(row.addNickname, row.nextScreen == "NicknameMenu");
        EXPECT_EQ(row.upgradeHorse, row.nextScreen == "UpgradeHorseMenu");
        EXPECT_EQ(row.newArena != 0, row.nextScreen == "DungeonPreviewMenu");
        // An icon goes with frame 1 and with no other frame. The names themselves are sampled in
        // the next test.
        EXPECT_EQ(!row.icon.empty(), row.frame == 1);
        if (row.newArena != 0) arenasOpened.push_back(row.newArena);
        // The row holds the increase, so the total after the grant is the old count plus that: at
        // level 5, 1 + 1 gives 2.
        if (row.battleSlots != 0) battleSlotsShown.push_back(counts.maxBattleEquippedSlots + row.battleSlots);
        if (row.entourageSlots != 0) followersShown.push_back(counts.maxEntourageEquippedSlots + row.entourageSlots);
        if (row.battleSlots != 0) {
            // The sentence names the new total, not the increase. At level 15 the count is still 2
            // here, so the text must say 3 items.
            EXPECT_EQ(row.subText,
                      "You can now carry " + std::to_string(counts.maxBattleEquippedSlots + 1) + " items into battle.");
        }
        // Applies the row as a grant would, ready for the next level. Slots are increases and are
        // added, while newArena is the number of the arena itself and is assigned; adding it would
        // turn 2 into 5 at level 7.
        counts.maxBattleEquippedSlots += row.battleSlots;
        counts.maxEntourageEquippedSlots += row.entourageSlots;
        if (row.newArena != 0) counts.maxArenas = row.newArena;
    }
    // Six arena levels starting from two arenas must give 3 to 8 without a gap or repeat, and four
    // levels of each slot kind must take one slot to five.
    EXPECT_EQ(arenasOpened, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(battleSlotsShown, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(followersShown, (std::vector<int>{2, 3, 4, 5}));
}

TEST(LevelRewards, TheSubTextsReadAsTheGameWritesThem) {
    // Every level below is asked with the counts of a new record, not those of a knight who has
    // climbed there. Level 14 therefore reads 2 followers, one more than the starting one.
    const R::Counts fresh;
    struct Case {
        int level;
        const char* subText;
    };
    // One sample for each kind of reward text, compared letter for letter. Numbers inside a
    // sentence must agree with the row, such as the 47 stars of level 31 in the career table.
    for (const Case& c : {
             Case{1, "Sharp sword, sturdy shield or a fine horse?"},
             Case{10, "You have been presented with a gift of 5000 gold and 25 stars."},
             Case{31, "A superstar knight needs stars. Here is 47 to spend!"},
             Case{14, "You can now have 2 active followers."},
             Case{7, "A new arena is now available for knights to duel in!"},
             Case{16,
                  "A powerful ranged attack that has 90% change of hitting but can only be used when your stamina "
                  "is at least 3 quarters full."},
             Case{29, "Your horse can now be upgraded to a fantasy steed!"},
             Case{22, "Your chance to avoid attacks from fireworks in battle went up by 10%."},
             Case{46, "Your chance to inflict critical hits in battle went up by 5%."},
         }) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(R::rowFor(c.level, fresh).subText, c.subText);
    }
    // A shop level and two battle skill levels, since both kinds share the frame that shows an
    // icon.
    EXPECT_EQ(R::rowFor(2, fresh).icon, "buyHelmet");
    EXPECT_EQ(R::rowFor(12, fresh).icon, "chargeUpOne");
    EXPECT_EQ(R::rowFor(21, fresh).icon, "block");
}

// A damaged record's level gets the nearest bound's row and says so.
TEST(LevelRewards, ALevelOutsideTheCareerTakesTheNearestBound) {
    struct Case {
        int level, row;
    };
    // Both sides are tried one step outside the range and further away, so 0 and -7 give row 1
    // while 51 and 1073741824 give row 50.
    for (const Case& c : {Case{0, 1}, Case{-7, 1}, Case{51, 50}, Case{1 << 30, 50}}) {
        SCOPED_TRACE(c.level);
        // Created inside the loop and before the call, so each case has its own capture and cannot
        // pass on a message from an earlier one.
        TraceCapture traces;
        const R::Row row = R::rowFor(c.level, R::Counts{});
        EXPECT_EQ(row.level, c.row);
        // The message must carry the level that was asked for, such as -7, and not the bound that
        // replaced it.
        EXPECT_TRUE(traces.contains("no level " + std::to_string(c.level)));
    }
}

}  // namespace
}  // namespace gld
