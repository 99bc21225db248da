// Sleep, the stall guard, facing, the parry and the show's small draws.
#include "BattleTestSupport.h"
#include "game/battle/FighterTurn.h"
#include "game/tomes/BattleItemNumbers.h"

namespace gld {
namespace {

using testing::BattleTest;
using FighterTurnTest = BattleTest;

TEST_F(FighterTurnTest, SleepUnlessTheSilverCrossIsWorn) {
    EXPECT_FALSE(FighterTurn::sleepsThisTurn(*hero));
    EffectsList::processEffect(*hero, tomeOfKnowledge::getBattleItemInfo(SpecialItems::ARABIAN_SANDS));
    EXPECT_TRUE(FighterTurn::sleepsThisTurn(*hero));
    // The cross goes on after the sands have taken effect, so it is looked up when the turn is
    // asked about and overrides a sleep already in the list.
    equip(*hero, "battle", SpecialItems::SILVER_CROSS);
    EXPECT_FALSE(FighterTurn::sleepsThisTurn(*hero));
}

TEST_F(FighterTurnTest, TheStallGuardFiresOnlyPast350FramesOfOneTurn) {
    // The caller owns the counter and the guard advances it by reference, once a call. Calls 1 to
    // 350 return false, call 351 returns true and sets it back to 0.
    int counter = 0;
    int fired = 0;
    for (int frame = 1; frame <= 350; ++frame) fired += FighterTurn::stallGuardFires(counter);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(FighterTurn::stallGuardFires(counter));
    EXPECT_EQ(counter, 0);
    // Turns of 100 frames never trigger it: the counter starts again at each turn.
    for (int turn = 0; turn < 50; ++turn) {
        // Without this reset the 50 turns would add up to 5000 frames and the guard would fire
        // during the fourth turn.
        counter = 0;
        for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(FighterTurn::stallGuardFires(counter));
    }
}

// The sign turns toward the other position only when the gap is more than 5: from 600 to 606 it
// flips from -1 to 1, while from 600 to 605 the old sign is kept.
TEST_F(FighterTurnTest, FacingKeepsItsSignWithin5Units) {
    EXPECT_EQ(FighterTurn::facingSign(-1, 600, 606), 1);
    EXPECT_EQ(FighterTurn::facingSign(1, 606, 600), -1);
    EXPECT_EQ(FighterTurn::facingSign(-1, 600, 605), -1);
    EXPECT_EQ(FighterTurn::facingSign(1, 605, 600), 1);
}

TEST_F(FighterTurnTest, ParriesCountAndEarnForThePlayer) {
    int parries = 3;
    draws({3});
    const auto d = FighterTurn::attackWasDefended(true, 2, parries, true);
    EXPECT_EQ(parries, 4);
    EXPECT_EQ(d.splat, "Parry");
    EXPECT_TRUE(d.missCloud);
    EXPECT_EQ(d.sound, "defendSword_3");
    EXPECT_EQ(d.targetPose, (Pose{"Defend2", false, Eyes::LEFT, Mouth::SMIRK}));
    // An attack shown as a miss counts too: it takes the tally from 4 to 5, which earns the
    // achievement.
    const auto fifth = FighterTurn::attackWasDefended(false, 3, parries, true);
    EXPECT_EQ(fifth.splat, "Miss");
    EXPECT_EQ(fifth.sound, "buttonClick2");
    EXPECT_EQ(testing::names(fifth.achievements), testing::names({Achievements::PARRY_FIVE_ATTACKS}));
    EXPECT_EQ(drawsLeft(), 0u);
    // The opponent's tally also stands one short of five, but the last argument marks him as not
    // the player, so reaching five earns nothing.
    int opponents = 4;
    draws({1});
    EXPECT_TRUE(FighterTurn::attackWasDefended(true, 1, opponents, false).achievements.empty());
}

TEST_F(FighterTurnTest, TheShowsSmallDraws) {
    // One number for each call below, in call order. The message height is the given y plus 100
    // plus the draw: 300 + 100 - 20 is 380, and 300 + 100 + 60 is 460.
    draws({4, 2, -20, 60, 1});
    EXPECT_EQ(FighterTurn::deathSound("B"), "deathB_4");
    EXPECT_EQ(FighterTurn::surviveSound("A"), "restA_2");
    EXPECT_EQ(FighterTurn::battleMessageY(300), 380);
    EXPECT_EQ(FighterTurn::battleMessageY(300), 460);
    EXPECT_EQ(FighterTurn::arrowArrivalSound(), "firework_1");
}

}  // namespace
}  // namespace gld
