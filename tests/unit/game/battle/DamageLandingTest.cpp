// Damage landing: halving, armour or blood, streaks, the Sacrifice, revival and the knock-back.
#include "BattleTestSupport.h"
#include "game/battle/DamageLanding.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"

namespace gld {
namespace {

using testing::BattleTest;
using F = DamageLanding::Fate;

class DamageLandingTest : public BattleTest {
protected:
    // Lands damage on self, which has to be one of the fixture's two records: the other side is
    // found by comparing addresses. The parries member is handed over as well, and landing can
    // change it.
    DamageLanding::Outcome land(CharacterObject& self, int amount, bool bypass, int power, bool zeal = false) {
        DamageLanding::Input in;
        in.amount = amount;
        in.bypassArmour = bypass;
        in.attackPower = power;
        in.selfIsPlayer = self.isPlayer;
        in.usingZeal = zeal;
        CharacterObject& other = &self == hero.get() ? *villain : *hero;
        return DamageLanding::land(self, other, parries, in);
    }
    // Strips the armour and sets the health. The order matters: the recomputation works out the
    // maximum health from the stats, so values set before it would be lost.
    void bare(CharacterObject& c, int health, int maxHealth) {
        c.breastplate = c.boot = c.gauntlet = c.helmet = c.shoulderguard = c.shield = c.cape = 0;
        c.getCurrentStats(false);
        c.maxHealth = maxHealth;
        c.currentHealth = health;
    }
    // Starts above zero so that a reset to 0 can be seen.
    int parries = 3;
};

TEST_F(DamageLandingTest, BloodHalvingAndTheKnockBack) {
    buff(*villain, EffectsList::SMITE_BUFF);  // recomputes: before the health is set
    bare(*villain, 300, 300);
    villain->hitsInARow = 5;
    draws({16});  // the hurt sound's variant, power 3
    // With no armour the whole 60 goes to health, 300 - 60 = 240, and the blow of power 3 pushes
    // him back 100 plus the 20 percent lost, 120. The hit also ends the villain's streak and
    // clears the parries.
    const auto o = land(*villain, 60, false, 3);
    EXPECT_TRUE(o.bleeding);
    EXPECT_EQ(o.sound, "hurtB_16");
    EXPECT_EQ(o.power, 3);
    EXPECT_TRUE(o.rainbowSparks);
    EXPECT_TRUE(o.fadeBattleLust);
    EXPECT_EQ(parries, 0);
    EXPECT_EQ(villain->hitsInARow, 0);
    EXPECT_EQ(villain->currentHealth, 240);
    EXPECT_EQ(o.knockBack, 120);
    EXPECT_EQ(o.fate, F::Lives);
    EXPECT_EQ(EffectsList::getEffectDuration(*villain, Effects::CHARGE_UP), 0);

    // Terrified attackers' damage is halved, rounding up, and never below 1.
    buff(*hero, EffectsList::TERRIFY_BUFF);
    villain->maxHealth = 300;
    draws({3});
    // 7 halves to 3.5 and rounds up to 4, and 0 is raised to 1, so the two hits take the health
    // from 240 to 235.
    EXPECT_EQ(land(*villain, 7, true, 2).amount, 4);
    draws({3});
    EXPECT_EQ(land(*villain, 0, true, 2).amount, 1);
    EXPECT_EQ(villain->currentHealth, 235);
}

TEST_F(DamageLandingTest, ArmourThatTakesItAllTurnsThePowerTo2AndKnocksNothingBack) {
    villain->getCurrentStats(false);
    villain->breastplate = 5;
    // The busy flag is lifted for the recomputation, as in setStats, because a busy record keeps
    // its present values and the new breastplate would not count in full.
    villain->busy = false;
    villain->getCurrentStats(true);
    villain->busy = true;
    // The case needs more armour than the 5 points of damage that follow; otherwise blood would be
    // drawn.
    ASSERT_GT(villain->currentArmour, 20);
    const int health = villain->currentHealth;
    drawOf(1, 3, 2);  // the armour sound, after the record's own picks of pieces
    const auto o = land(*villain, 5, false, 3);
    EXPECT_FALSE(o.bleeding);
    EXPECT_EQ(o.sound, "armour2");
    EXPECT_EQ(o.power, 2);
    EXPECT_EQ(o.miniTextKind, 3);
    EXPECT_EQ(o.knockBack, 0);
    EXPECT_EQ(villain->currentHealth, health);
}

TEST_F(DamageLandingTest, ThePlayersMarksKittenAndSurvivalAchievements) {
    bare(*hero, 900, 900);
    equip(*hero, "entourage", Entourage::KITTEN);
    draws({4, 2});  // the variant is drawn, then the Kitten's
    const auto o = land(*hero, 300, true, 2);
    EXPECT_EQ(o.sound, "hurtCat_2");
    EXPECT_TRUE(o.setPlayerBled);
    EXPECT_TRUE(o.setPlayerArmourBled);
    using A = Achievements;
    // A single hit of 300 out of 900 passes the marks of 50, 100 and 250 and is survived, so it
    // earns all three, smallest first.
    EXPECT_EQ(testing::names(o.achievements),
              testing::names({A::SURVIVE_HIT_OF_50_POINTS_DAMAGE, A::SURVIVE_HIT_OF_100_POINTS_DAMAGE,
                              A::SURVIVE_HIT_OF_250_POINTS_DAMAGE}));
    EXPECT_EQ(o.knockBack, 0);  // power 2
}

TEST_F(DamageLandingTest, TheSacrificeNeverKills) {
    bare(*villain, 10, 300);
    draws({1});
    // 33 against a health of 10 would kill, but with zeal in use the health stops at 0 and the
    // record stays alive. A health of 0 is therefore no proof of death.
    const auto o = land(*villain, 33, false, 1, true);
    EXPECT_EQ(o.fate, F::SacrificeSpared);
    EXPECT_TRUE(villain->isAlive);
    EXPECT_EQ(villain->currentHealth, 0);
}

TEST_F(DamageLandingTest, RevivalByRingOrStagForThePlayerOnly) {
    struct Case {
        const char* what;
        bool ring, stag;
        std::vector<int> rolls;  // after the hurt variant
        F fate;
        int texture;
    };
    // The ring saves from 90 up and the stag from 80 up. The ring rolls first, and the stag gets
    // its roll when the ring is absent or has failed, as with 89 and then 80.
    const Case cases[] = {
        {"no ring, no stag: no draw", false, false, {}, F::Dies, 0},
        {"the ring at 90", true, false, {90}, F::Revived, 21},
        {"the ring at 89", true, false, {89}, F::Dies, 0},
        {"the ring fails, the stag at 80", true, true, {89, 80}, F::Revived, 37},
        {"the stag at 79", false, true, {79}, F::Dies, 0},
    };
    for (const Case& c : cases) {
        hero->battleInventory = Value::array();
        hero->entourageInventory = Value::array();
        if (c.ring) equip(*hero, "battle", SpecialItems::GRAIL_ZUVUZE_RING);
        if (c.stag) equip(*hero, "entourage", Entourage::SILVER_STAG);
        bare(*hero, 10, 400);
        // A row that ended in death leaves him dead, so life is restored before the next one.
        hero->isAlive = true;
        // The hurt sound's variant is drawn before any revival roll, so it must be queued first.
        draws({15});
        for (int r : c.rolls) draws({r});
        const auto o = land(*hero, 50, true, 4);
        EXPECT_EQ(drawsLeft(), 0u) << c.what;
        EXPECT_EQ(o.fate, c.fate) << c.what;
        EXPECT_EQ(o.reviveTexture, c.texture) << c.what;
        EXPECT_EQ(hero->isAlive, c.fate == F::Revived) << c.what;
        if (c.fate == F::Revived) {
            // He returns with 100, a quarter of his maximum of 400.
            EXPECT_EQ(hero->currentHealth, 100) << c.what;
        }
    }
    // An opponent never comes back, ring or not.
    equip(*villain, "battle", SpecialItems::GRAIL_ZUVUZE_RING);
    bare(*villain, 1, 100);
    draws({15});
    EXPECT_EQ(land(*villain, 50, true, 4).fate, F::Dies);
    EXPECT_EQ(drawsLeft(), 0u);
}

TEST_F(DamageLandingTest, KnockBackDistances) {
    // The distance is 100 plus the percentage of maximum health lost, rounded up and held to 200:
    // 61 of 300 is 20.3 percent and gives 121, 500 of 300 stops at 200. A maximum of 0 gives the
    // full 200.
    EXPECT_EQ(DamageLanding::knockBackDistance(60, 300), 120);
    EXPECT_EQ(DamageLanding::knockBackDistance(61, 300), 121);
    EXPECT_EQ(DamageLanding::knockBackDistance(1, 1000), 101);
    EXPECT_EQ(DamageLanding::knockBackDistance(500, 300), 200);
    EXPECT_EQ(DamageLanding::knockBackDistance(5, 0), 200);
}

}  // namespace
}  // namespace gld
