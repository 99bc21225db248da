/*
 * Checks how a finished quest's reward is turned into changes on the knight and into boards that
 * tell the player about them. The formulas for gold, stars, firework and quest luck are tested
 * alone first; the fixture tests then pass whole rewards through apply, which alters the knight in
 * place and returns one board for each part of the reward. Amounts that vary come from a shared
 * random queue, emptied before each fixture test. The knight carries over between the cases of one
 * test, so each loop sets the fields it depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/quests/QuestRewardRules.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"

namespace gld {
namespace {

using R = QuestRewardRules;
using Board = R::Board;

class QuestRewardRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
    void SetUp() override {
        Random::seedAll(7);
        Random::rules().clearQueuedDraws();
        knight = CharacterObject::create(true, "Tester");
        knight->gold = 1000;
        knight->stars = 100;
    }
    // Clears the global reference too, so this knight does not reach the next test.
    void TearDown() override { GlobalVars::myCharacterObject.reset(); }

    R::Result apply(const QuestReward& r, bool lucky) { return R::apply(r, lucky, *knight); }

    std::shared_ptr<CharacterObject> knight;
};

// A reward with only its stat part filled, which therefore yields a single board. The positions
// after the key and amount are gold, stars, item, item count and follower.
QuestReward stat(std::string key, int amount) { return {std::move(key), amount, 0, 0, 0, 0, 0}; }

TEST(QuestRewardFormulas, GoldStarsFireworkAndLuckFollowTheLevel) {
    struct GoldCase {
        int base, level, want;
    };
    // The values fit base times (2.5 x level + 1) for a gain and half that factor for a loss,
    // rounded up: 1 at level 1 is 3.5 and gives 4, while -55 at level 3 is -233.75 and gives -233.
    for (const GoldCase& c : {GoldCase{-75, 1, -131}, GoldCase{50, 2, 300}, GoldCase{1, 1, 4}, GoldCase{-20, 1, -35},
                              GoldCase{500, 10, 13000}, GoldCase{-500, 1, -875}, GoldCase{-55, 3, -233}})
        EXPECT_EQ(R::scaledGold(c.base, c.level), c.want) << c.base << " at " << c.level;
    // The values fit 5 percent more per level, rounded up: 25 at level 1 is 26.25 and gives 27.
    // For 10 at level 28 exact arithmetic would give 24, yet 25 is expected, so a change in the
    // order of the floating-point steps can break this row.
    for (auto [base, level, want] : {std::tuple{10, 1, 11}, {10, 10, 15}, {10, 28, 25}, {25, 1, 27}, {20, 50, 70}})
        EXPECT_EQ(R::scaledStars(base, level), want) << base << " at " << level;
    // The firework goes up by one every four levels from 201 and stops at 210: level 35 gives 209,
    // and level 50 gives no more than level 36.
    for (auto [level, want] : {std::pair{1, 201}, {3, 201}, {4, 202}, {35, 209}, {36, 210}, {50, 210}})
        EXPECT_EQ(R::levelFirework(level), want) << level;

    // Ten successes from 100 bring the quest luck to 10, where it stays; a failure gives 80.
    int chance = 100;
    std::vector<int> seen;
    for (int i = 0; i < 11; ++i) {
        // The second argument is the roll; 1 succeeds at any chance reached here, so the loop sees
        // only the drop after a success.
        const auto r = R::questLuck(chance, 1);
        EXPECT_TRUE(r.lucky);
        chance = r.nextChance;
        seen.push_back(chance);
    }
    EXPECT_EQ(seen, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 10, 10}));
    EXPECT_TRUE(R::questLuck(100, 100).lucky);
    // A roll equal to the chance still succeeds, so at 10 a roll of 10 wins and 11 loses.
    EXPECT_FALSE(R::questLuck(10, 11).lucky);
    EXPECT_EQ(R::questLuck(10, 11).nextChance, 80);
    EXPECT_TRUE(R::questLuck(10, 10).lucky);
}

TEST_F(QuestRewardRulesTest, StatsChangeByTheOutcomeAndSayWhatChanged) {
    struct Case {
        QuestReward reward;
        bool lucky;
        int queued;  // the randomBetween(2, 3) of a base stat's rise
        Board want;
    };
    // For the four base stats the outcome decides: a success adds the drawn 2 or 3 and a failure
    // takes 1. Luck goes by the sign of the stored amount instead, so -25 is a loss even on a
    // success, and 0 is worded as a decrease.
    const Case cases[] = {
        {stat("wits", 1), true, 3, {3, "Your wits increased by 3!\n", true, 0}},
        {stat("wits", 3), false, 0, {3, "Your wits decreased by 1!\n", false, 0}},         // stored +3 not read
        {stat("strength", -3), true, 2, {1, "Your strength increased by 2!\n", true, 0}},  // stored -3 not read
        {stat("agility", 1), false, 0, {2, "Your agility decreased by 1!\n", false, 0}},
        {stat("vitality", 1), true, 2, {4, "Your vitality increased by 2!\n", true, 0}},
        {stat("luck", -25), true, 0, {7, "Your luck decreased by 25!\n", false, 0}},
        {stat("luck", 10), false, 0, {7, "Your luck increased by 10!\n", true, 0}},
        {stat("luck", 0), true, 0, {7, "Your luck decreased by 0!\n", false, 0}},
        {stat("critChance", 5), true, 0, {5, "Your critical hit chance has increased by 5!\n", true, 0}},
        {stat("critChance", -10), false, 0, {5, "Your critical hit chance has decreased by 10!\n", false, 0}},
        {stat("fireworkAvoidance", 5), true, 0, {6, "Your firework avoidance has increased by 5!\n", true, 0}},
        {stat("fireworkAvoidance", -10), false, 0, {6, "Your firework avoidance has decreased by 10!\n", false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want.text);
        // Earlier cases have changed these fields, so they are set again; a luck of 30 can lose 25
        // without reaching the floor.
        knight->baseWits = knight->baseStrength = knight->baseAgility = knight->baseVitality = 5;
        knight->baseCritChance = knight->baseFireworkAvoidance = 0;
        knight->luck = 30;
        if (c.queued) Random::rules().queueDraw(2, 3, c.queued);
        const auto r = apply(c.reward, c.lucky);
        // An empty queue shows that the rise used the queued draw, and that nothing is left for
        // the next case.
        EXPECT_EQ(Random::rules().queuedDraws(), 0u);
        ASSERT_EQ(r.boards.size(), 1u);
        EXPECT_EQ(r.boards[0], c.want);
    }
    // The amounts landed on the record.
    knight->baseWits = 5;
    Random::rules().queueDraw(2, 3, 3);
    apply(stat("wits", -7), true);
    // 5 plus the drawn 3 is 8, and the failure below takes 1 to leave 7; the stored -7 and 9 play
    // no part.
    EXPECT_EQ(knight->baseWits, 8);
    apply(stat("wits", 9), false);
    EXPECT_EQ(knight->baseWits, 7);
    knight->luck = 4;
    apply(stat("luck", -25), true);
    // 4 less 25 stops at 0, whereas critical chance below may go negative.
    EXPECT_EQ(knight->luck, 0);
    knight->baseCritChance = 0;
    apply(stat("critChance", -5), false);
    EXPECT_EQ(knight->baseCritChance, -5);  // the base values have no bounds here
}

TEST_F(QuestRewardRulesTest, GoldAndStarsScaleAndSayWhenAllIsLost) {
    struct Case {
        int gold, stars, level, held;
        std::string text;
        bool good;
        int after;
    };
    // At level 1 a base of -500 means a loss of 875. With only 300 held, the text says that all is
    // lost and the gold ends at 0, not below.
    const Case cases[] = {
        {50, 0, 2, 10, "You gained 300 gold!\n", true, 310},
        {-75, 0, 1, 500, "You lost 131 gold.\n", false, 369},
        {-75, 0, 1, 131, "You lost 131 gold.\n", false, 0},  // a loss equal to the gold held names it
        {-500, 0, 1, 300, "You lost all of your gold!\n", false, 0},
        {0, 10, 1, 0, "You gain 11 stars!\n", true, 11},
        {0, 10, 28, 0, "You gain 25 stars!\n", true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        knight->characterLevel = c.level;
        // Only the currency of the case is set to the held amount; the other keeps its value.
        knight->gold = c.gold ? c.held : knight->gold;
        knight->stars = c.stars ? c.held : knight->stars;
        const auto r = apply({"", 0, c.gold, c.stars, 0, 0, 0}, c.good);
        ASSERT_EQ(r.boards.size(), 1u);
        EXPECT_EQ(r.boards[0].text, c.text);
        EXPECT_EQ(r.boards[0].good, c.good);
        EXPECT_EQ(r.boards[0].frame, c.gold ? 8 : 9);
        EXPECT_EQ(c.gold ? knight->gold : knight->stars, c.after);
    }
}

TEST_F(QuestRewardRulesTest, FollowersAndItemsJoinOnceAndAFullBackpackDiscards) {
    knight->characterLevel = 1;
    // A new follower.
    auto r = apply({"", 0, 0, 0, 0, 0, 7}, true);
    ASSERT_EQ(r.boards.size(), 1u);
    EXPECT_EQ(r.boards[0], (Board{11, "You have gained a new follower!\nThe Bard\n", true, 7}));
    EXPECT_EQ(r.newFollower, 7);
    // The board alone would not prove the follower joined, so the inventory is read as well.
    EXPECT_EQ(knight->hasInvItem("entourage", 7), 1);
    // The same follower again.
    r = apply({"", 0, 0, 0, 0, 0, 7}, true);
    EXPECT_EQ(r.boards[0], (Board{11, "The Bard is already a follower of yours.", true, 7}));
    // newFollower stays 0 for one already owned, although the board is still a good one with the
    // same picture number.
    EXPECT_EQ(r.newFollower, 0);

    // Items: one of a kind names it alone, more give the count; the level firework suits the level.
    r = apply({"", 0, 0, 0, 302, 1, 0}, true);
    EXPECT_EQ(r.boards[0], (Board{10, "You receive Wings of Swiftness!\n", true, 302}));
    EXPECT_EQ(r.newItem, 302);
    r = apply({"", 0, 0, 0, 6, 5, 0}, true);
    EXPECT_EQ(r.boards[0], (Board{10, "You receive 5x :Stamina Potion!\n", true, 6}));
    knight->characterLevel = 4;
    r = apply({"", 0, 0, 0, 201, 5, 0}, true);
    // The reward names firework 201, but level 4 turns it into 202, both on the board and in the
    // backpack.
    EXPECT_EQ(r.boards[0], (Board{10, "You receive 5x :Roman Candle!\n", true, 202}));
    EXPECT_EQ(knight->hasInvItem("battle", 202), 5);

    // Fill the backpack: a new item is discarded, one already held still stacks.
    for (int n = 1; knight->getFreeInventorySpace("battle") > 0 && n < 400; ++n) knight->addInvItem("battle", n, 1);
    ASSERT_EQ(knight->getFreeInventorySpace("battle"), 0);
    const int newOne = 315;
    // The discard case needs an item the filling loop did not hand out, since one already held
    // would stack.
    ASSERT_EQ(knight->hasInvItem("battle", newOne), 0);
    r = apply({"", 0, 0, 0, newOne, 1, 0}, true);
    EXPECT_EQ(r.boards[0],
              (Board{10, "You have no room in your backpack and must discard the Ankh Amulet.", false, newOne}));
    EXPECT_EQ(r.newItem, 0);
    EXPECT_EQ(knight->hasInvItem("battle", newOne), 0);
    // Read here and not assumed to be 5, because the filling loop may have added to this stack as
    // well.
    const int held = knight->hasInvItem("battle", 6);
    r = apply({"", 0, 0, 0, 6, 3, 0}, true);
    EXPECT_EQ(r.newItem, 6);
    // A stack can grow with no free slot left, so all three potions are added.
    EXPECT_EQ(knight->hasInvItem("battle", 6), held + 3);
}

TEST_F(QuestRewardRulesTest, BoardsComeInTheOrderStatGoldStarsFollowerItem) {
    knight->characterLevel = 1;
    Random::rules().queueDraw(2, 3, 2);
    // Every part is filled at once: wits, 40 gold, 10 stars, four of item 3 and follower 13.
    const QuestReward all{"wits", 1, 40, 10, 3, 4, 13};
    const auto r = apply(all, true);
    std::vector<int> frames;
    for (const auto& b : r.boards) frames.push_back(b.frame);
    // The frames stand for the parts: 3 wits, 8 gold, 9 stars, 11 follower, 10 item. The
    // follower's board comes before the item's although the reward stores the item first.
    EXPECT_EQ(frames, (std::vector<int>{3, 8, 9, 11, 10}));
    EXPECT_TRUE(apply(QuestReward{}, true).boards.empty());
}

}  // namespace
}  // namespace gld
