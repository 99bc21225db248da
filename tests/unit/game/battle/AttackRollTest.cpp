// One attack's roll: its draws in order, the lucky, power-4 and level-1 rules, reach, misses,
// hits and the critical sum.
#include "BattleTestSupport.h"
#include "game/battle/AttackRoll.h"
#include "game/tomes/BattleItemNumbers.h"

namespace gld {
namespace {

using testing::BattleTest;
using R = AttackRoll::Result;

// Both sides stand at level 5, which keeps the level-1 rules out of a roll unless a row asks for
// them. The critical chance of 10 is part of every expected sum that does not set its own.
class AttackRollTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        hero->characterLevel = villain->characterLevel = 5;
        hero->critChance = villain->critChance = 10;
    }
    // Resolves one attack of a on t. The reach is fixed at 150, so the default distance of 100
    // lies within it. The intro flag is read from hero even when the villain attacks, as it
    // belongs to the player.
    AttackRoll::Outcome attack(CharacterObject& a, CharacterObject& t, int power, bool melee = true,
                               double distance = 100, std::string anim = "") {
        AttackRoll::Input in;
        in.attackPower = power;
        in.melee = melee;
        in.specialAnim = std::move(anim);
        in.attackerIsPlayer = a.isPlayer;
        in.playerIntro = hero->introInProgress;
        in.combatDistance = distance;
        in.meleeRange = 150;
        return AttackRoll::resolve(a, t, in);
    }
};

TEST_F(AttackRollTest, DrawsRollSwingMovementThenTheCritical) {
    // The four values are taken in order: roll 57, swing sound 4, movement 8, critical 33. With a
    // chance of 60 a roll needs 100 - 60 = 40, so 57 hits. The critical sum is 33 + 10 = 43, too
    // low to change the hit's power of 2.
    draws({57, 4, 8, 33});
    const auto o = attack(*hero, *villain, 2);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(o.result, R::Hit);
    EXPECT_EQ(o.roll, 57);
    EXPECT_EQ(o.chance, 60);
    EXPECT_EQ(o.swingSound, 4);
    EXPECT_EQ(o.moveNumber, 8);
    EXPECT_EQ(o.movement, (Pose{"Attack8", false, Eyes::ANGRY, Mouth::NORMAL}));
    EXPECT_EQ(o.critSum, 43);
    EXPECT_EQ(o.hitPower, 2);
    EXPECT_EQ(o.staminaCost, 4);
    EXPECT_EQ(hero->totalHits, 1);
    EXPECT_EQ(villain->totalAttacksAgainst, 1);

    // A miss draws no critical.
    draws({39, 1, 1, 77});
    // 39 is one short of the 40 needed, so the fourth value, 77, stays in the queue until TearDown
    // clears it.
    const auto miss = attack(*hero, *villain, 2);
    EXPECT_EQ(miss.result, R::Missed);
    EXPECT_EQ(drawsLeft(), 1u);
}

TEST_F(AttackRollTest, RollsAgainstTheChance) {
    struct Case {
        const char* what;
        int power;
        bool melee;
        double distance;
        int roll;
        int attackerLevel;
        bool heroAttacks, heroLucky, villainLucky, intro;
        int hitsInARow;
        R result;
        int finalRoll;
    };
    // finalRoll is the roll after its adjustments: a lucky attacker's 25 becomes 45 and hits, a
    // lucky target turns 55 into 35 and the attack misses. Power 4 puts 80 in place of the draw,
    // yet a chance of 10 asks for 90.
    const Case cases[] = {
        {"normal: 40 hits", 2, true, 100, 40, 5, true, false, false, false, 0, R::Hit, 40},
        {"normal: 39 misses", 2, true, 100, 39, 5, true, false, false, false, 0, R::Missed, 39},
        {"one unit beyond reach", 2, true, 151, 100, 5, true, false, false, false, 0, R::OutOfReach, 100},
        {"at the reach", 2, true, 150, 100, 5, true, false, false, false, 0, R::Hit, 100},
        {"ranged has no reach", 2, false, 900, 100, 5, true, false, false, false, 0, R::Hit, 100},
        {"lucky attacker +20", 2, true, 100, 25, 5, true, true, false, false, 0, R::Hit, 45},
        {"lucky target -20", 2, true, 100, 55, 5, true, false, true, false, 0, R::Missed, 35},
        {"power 4 rolls 80 against 10", 4, true, 100, 100, 5, true, false, false, false, 0, R::Missed, 80},
        {"level-1 player +30", 2, true, 100, 15, 1, true, false, false, false, 0, R::Hit, 45},
        {"level-1 opponent -30", 2, true, 100, 65, 1, false, false, false, false, 0, R::Missed, 35},
        {"intro player rolls 75", 3, true, 100, 1, 1, true, false, false, true, 0, R::Hit, 75},
        {"intro opponent rolls 0", 1, true, 100, 100, 5, false, false, false, true, 0, R::Missed, 0},
        {"battle lust never misses", 3, true, 100, 1, 5, true, false, false, false, 4, R::Hit, 1},
        {"battle lust is still out of reach", 3, true, 200, 100, 5, true, false, false, false, 4, R::OutOfReach, 100},
    };
    for (const Case& c : cases) {
        // Counters, buffs and levels would leak from row to row, so each one gets fresh records.
        // The SetUp after the loop pairs with the TearDown the test framework still runs at the
        // end.
        SetUp();
        CharacterObject& a = c.heroAttacks ? *hero : *villain;
        CharacterObject& t = c.heroAttacks ? *villain : *hero;
        a.characterLevel = c.attackerLevel;
        hero->introInProgress = c.intro;
        if (c.heroLucky) buff(*hero, EffectsList::LUCKY_BUFF);
        if (c.villainLucky) buff(*villain, EffectsList::LUCKY_BUFF);
        a.hitsInARow = c.hitsInARow;
        // Only the roll is scripted, by its bounds of 1 to 100. The sound and movement draws come
        // from the stream, so no row checks them.
        drawOf(1, 100, c.roll);
        const auto o = attack(a, t, c.power, c.melee, c.distance);
        EXPECT_EQ(o.result, c.result) << c.what;
        EXPECT_EQ(o.roll, c.finalRoll) << c.what;
        // A miss ends the streak and counts for both sides, while an attack out of reach ends the
        // streak but is neither a miss nor a defence.
        if (c.result == R::Missed) {
            EXPECT_EQ(a.hitsInARow, 0) << c.what;
            EXPECT_EQ(a.totalMisses, 1) << c.what;
            EXPECT_EQ(t.totalAttacksDefended, 1) << c.what;
        }
        if (c.result == R::OutOfReach) {
            EXPECT_EQ(a.hitsInARow, 0) << c.what;
            EXPECT_EQ(a.totalMisses, 0) << c.what;
            EXPECT_EQ(t.totalAttacksDefended, 0) << c.what;
        }
        // Stamina is spent whatever the result: melee costs twice the power, so power 4 costs 8,
        // and a ranged attack costs the power itself.
        EXPECT_EQ(o.staminaCost, c.melee ? 2 * c.power : c.power) << c.what;
        EXPECT_EQ(t.totalAttacksAgainst, 1) << c.what;
        TearDown();
    }
    SetUp();
}

TEST_F(AttackRollTest, TheCriticalSumPicksTheHitsPower) {
    struct Case {
        const char* what;
        int power;
        int critDraw;
        int critChance;
        const char* weapon;
        bool heroLucky, villainLucky;
        int sum, hitPower;
    };
    // The sum is the draw plus the critical chance plus bonuses: 80 + 10 + 10 = 100 at power 3, 70
    // + 10 + 20 = 100 with the axe. Exactly 100 gives power 5, any other sum from 90 up gives 4.
    // Powers 1 and 4 go their own way, with sums of 0 and 50 despite a draw of 100.
    const Case cases[] = {
        {"exactly 100 is calamitous", 2, 90, 10, "sword", false, false, 100, 5},
        {"above 100 is severe", 2, 100, 30, "sword", false, false, 130, 4},
        {"90 is severe", 2, 80, 10, "sword", false, false, 90, 4},
        {"89 keeps the power", 2, 79, 10, "sword", false, false, 89, 2},
        {"power 3 adds 10", 3, 80, 10, "sword", false, false, 100, 5},
        {"the axe adds 20", 2, 70, 10, "axe", false, false, 100, 5},
        {"lucky attacker +10, lucky target -10", 2, 80, 10, "sword", true, true, 90, 4},
        {"a quick attack never criticals", 1, 100, 50, "axe", false, false, 0, 1},
        {"a special blow sums 50: severe", 4, 100, 50, "axe", false, false, 50, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.heroLucky) buff(*hero, EffectsList::LUCKY_BUFF);  // recomputes: before the chance is set
        if (c.villainLucky) buff(*villain, EffectsList::LUCKY_BUFF);
        hero->critChance = c.critChance;
        hero->equippedWeapon = c.weapon;
        // The power-4 row depends on this streak: its roll of 80 against a chance of 10 would
        // otherwise miss and have no critical to check.
        hero->hitsInARow = 4;  // every attack hits
        draws({50, 1, 1, c.critDraw});
        const auto o = attack(*hero, *villain, c.power);
        ASSERT_EQ(o.result, R::Hit) << c.what;
        EXPECT_EQ(o.critSum, c.sum) << c.what;
        EXPECT_EQ(o.hitPower, c.hitPower) << c.what;
        TearDown();
    }
    SetUp();
}

TEST_F(AttackRollTest, MovementsAndASleeperWakes) {
    EffectsList::processEffect(*villain, tomeOfKnowledge::getBattleItemInfo(SpecialItems::ARABIAN_SANDS));
    ASSERT_EQ(EffectsList::getEffectDuration(*villain, Effects::ASLEEP), 2);
    draws({1, 2, 3});
    // The special animation "None" yields an empty pose, and this one attack takes the sleep from
    // 2 turns to 0.
    EXPECT_EQ(attack(*hero, *villain, 2, false, 100, "None").movement, Pose{});
    EXPECT_EQ(EffectsList::getEffectDuration(*villain, Effects::ASLEEP), 0);
    draws({1, 2, 3});
    // A named special animation takes the place of the numbered pose, such as Attack8 in the first
    // test, and keeps the angry eyes.
    EXPECT_EQ(attack(*hero, *villain, 3, true, 100, "AttackLeap2").movement,
              (Pose{"AttackLeap2", false, Eyes::ANGRY, Mouth::NORMAL}));
}

}  // namespace
}  // namespace gld
