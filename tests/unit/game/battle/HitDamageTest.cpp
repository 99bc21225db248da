// A hit's damage chain and what the hit writes on the records.
#include "BattleTestSupport.h"
#include "game/battle/HitDamage.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"

namespace gld {
namespace {

using testing::BattleTest;
using HitDamageTest = BattleTest;

// Each row feeds base damage 101 through chain(), and the odd number shows where fractions are
// cut. The ice club on armour goes 101 to 126, then 220, then 275, while multiplying the three
// factors first would give 276. A change that rounds once at the end breaks that row.
TEST_F(HitDamageTest, PowerWeaponAndFatigueFactorsCutAtEachStep) {
    struct Case {
        const char* what;
        int power;
        const char* weapon;
        const char* enchant;
        int targetArmour;
        int stamina;  // of 100
        int damage;
        const char* text;
    };
    const Case cases[] = {
        {"quick halves", 1, "axe", "none", 10, 100, 50, ""},
        {"normal", 2, "axe", "none", 10, 100, 101, ""},
        {"power", 3, "axe", "none", 10, 100, 151, ""},
        {"severe doubles", 4, "axe", "none", 10, 100, 202, "Severe Hit"},
        {"calamitous triples", 5, "axe", "none", 10, 100, 303, "Calamitous Hit"},
        {"sword on bare skin", 2, "sword", "none", 0, 100, 126, ""},
        {"sword on armour", 2, "sword", "none", 10, 100, 101, ""},
        {"club on armour: 1.25 twice", 2, "club", "none", 10, 100, 157, ""},
        {"ice club on armour: 1.25, 1.75, then the ice's 1.25", 2, "club", "ice", 10, 100, 275, ""},
        {"club on bare skin", 2, "club", "none", 0, 100, 101, ""},
        {"fire", 2, "axe", "fire", 10, 100, 126, ""},
        {"tired at 25 %", 2, "axe", "none", 10, 25, 60, "weak hit"},
        {"not tired at 26 %", 2, "axe", "none", 10, 26, 101, ""},
        {"exhausted at 10 %: the text replaces Severe Hit", 4, "axe", "none", 10, 10, 60, "feeble hit"},
    };
    // The loop sets every field a row depends on, because the same two fighters serve all rows and
    // a tired or enchanted hero would carry over to the next one.
    for (const Case& c : cases) {
        hero->damage = 101;
        hero->equippedWeapon = c.weapon;
        hero->weaponEnchanted = c.enchant;
        // With a maximum of 100, the row's stamina is also its percentage, so 25 and 26 sit on
        // either side of the tired limit.
        hero->maxStamina = 100;
        hero->currentStamina = c.stamina;
        villain->currentArmour = c.targetArmour;
        const HitDamage::Chain chain = HitDamage::chain(*hero, *villain, c.power, true);
        EXPECT_EQ(chain.damage, c.damage) << c.what;
        EXPECT_EQ(chain.text, c.text) << c.what;
    }
}

// Both fighters stand at 20 % stamina, so only the last argument, true for the player's hit, and
// the attacker differ between the first two calls.
TEST_F(HitDamageTest, OnlyThePlayerHearsHeIsTired) {
    for (CharacterObject* c : {hero.get(), villain.get()}) {
        c->maxStamina = 100;
        c->currentStamina = 20;
    }
    EXPECT_EQ(HitDamage::chain(*hero, *villain, 2, true).fatigueMessage, "You are tired.");
    EXPECT_EQ(HitDamage::chain(*villain, *hero, 2, false).fatigueMessage, "");
    // 5 % is under the 10 % at which the table above already counts a fighter as exhausted, so the
    // stronger message takes the place of the tired one.
    hero->currentStamina = 5;
    EXPECT_EQ(HitDamage::chain(*hero, *villain, 2, true).fatigueMessage, "You are exhausted.");
}

TEST_F(HitDamageTest, TheStreakRecordsAchievementsAndDraws) {
    hero->characterLevel = 5;
    hero->damage = 300;
    hero->equippedWeapon = "sword";
    // Full stamina keeps the fatigue factors out, and armour of 10 keeps out the sword's bonus on
    // bare skin, so the 300 arrives unchanged.
    hero->currentStamina = hero->maxStamina;
    villain->currentArmour = 10;
    hero->hitsInARow = 3;
    draws({2, 3, 6});  // sound, hurt movement, random eye
    const HitDamage::Outcome o = HitDamage::resolve(*hero, *villain, 2, true);
    // An empty queue shows that a normal hit took the three draws. Adding or moving a draw in
    // resolve() would shift the later values onto the wrong choices.
    EXPECT_EQ(drawsLeft(), 0u);
    // The streak goes from 3 to 4 within this call, and the outcome reports the start of battle
    // lust on that same hit.
    EXPECT_TRUE(o.battleLustStarts);
    EXPECT_EQ(hero->hitsInARow, 4);
    EXPECT_EQ(o.hitSound, "hitSword_2");
    EXPECT_EQ(o.targetPose, (Pose{"Hurt3", false, 6, Mouth::PAIN}));
    EXPECT_EQ(hero->biggestHitMelee, 300);
    using A = Achievements;
    // A hit of 300 passes the 50, 100 and 250 marks together, so it earns all three achievements
    // and not just the highest.
    EXPECT_EQ(testing::names(o.achievements), testing::names({A::HIT_FOR_50_POINTS_DAMAGE, A::HIT_FOR_100_POINTS_DAMAGE,
                                                              A::HIT_FOR_250_POINTS_DAMAGE}));
    EXPECT_EQ(o.landAmount, 300);
    EXPECT_FALSE(o.landBypassArmour);
    // The hit was thrown with power 2 but lands with power 3. The landing power is a value of its
    // own and can't be replaced by the argument.
    EXPECT_EQ(o.landPower, 3);

    // A severe hit lands bypassing armour with its own power; the tenth hit earns its achievement.
    hero->hitsInARow = 9;
    hero->equippedWeapon.reset();  // no weapon in hand: the club from the first hit
    // Two values are queued here, for the sound and the hurt movement. The severe hit's pose has
    // the fixed Eyes::PAIN where the normal hit had the drawn eye 6.
    draws({1, 1});
    const HitDamage::Outcome severe = HitDamage::resolve(*hero, *villain, 4, true);
    EXPECT_EQ(severe.hitSound, "hitClub_1");
    EXPECT_EQ(severe.targetPose, (Pose{"Hurt1", false, Eyes::PAIN, Mouth::PAIN}));
    EXPECT_TRUE(severe.landBypassArmour);
    EXPECT_EQ(severe.landPower, 4);
    ASSERT_FALSE(severe.achievements.empty());
    // The streak goes from 9 to 10, and its achievement must stand first in the list, ahead of
    // those for damage.
    EXPECT_EQ(severe.achievements.front().name(), A::HIT_10_TIMES_IN_A_ROW.name());
}

TEST_F(HitDamageTest, StreaksThatNeverGrow) {
    struct Case {
        const char* what;
        bool player;
        int level;
        bool ivoryHorse;
        int streak;
    };
    const Case cases[] = {
        {"the player above level 1", true, 2, false, 1},
        {"the player at level 1", true, 1, false, 0},
        {"the player with the Ivory Horse Statue", true, 9, true, 0},
        {"the opponent", false, 9, false, 0},
    };
    for (const Case& c : cases) {
        // Stats and inventory are renewed for each row, so the statue equipped in one row is gone
        // from the hero before the next.
        setStats(*hero, 5, 5, 5, 5);
        hero->battleInventory = Value::array();
        CharacterObject& a = c.player ? *hero : *villain;
        a.characterLevel = c.level;
        a.hitsInARow = 0;
        if (c.ivoryHorse) equip(a, "battle", SpecialItems::IVORY_HORSE);
        HitDamage::resolve(a, c.player ? *villain : *hero, 1, c.player);
        EXPECT_EQ(a.hitsInARow, c.streak) << c.what;
    }
}

// The Vampire's draw comes second, between the sound and the hurt movement. It must be left out
// altogether without him, or the same queue would give other poses.
TEST_F(HitDamageTest, TheVampireDrawsOnlyForThePlayerWhoHasHim) {
    hero->characterLevel = 5;
    hero->currentHealth = 10;
    draws({1, 1, 1});  // no Vampire: sound, hurt, eye; no Vampire draw
    EXPECT_FALSE(HitDamage::resolve(*hero, *villain, 2, true).vampireHeals);
    EXPECT_EQ(drawsLeft(), 0u);

    equip(*hero, "entourage", Entourage::VAMPIRE);
    // 95 is the lowest draw shown to heal, and 94 below just misses. The other values stay the
    // same so that nothing else differs.
    draws({1, 95, 1, 1});
    const auto o = HitDamage::resolve(*hero, *villain, 2, true);
    EXPECT_TRUE(o.vampireHeals);
    EXPECT_EQ(o.vampireHeal, hero->maxHealth / 5);
    // resolve() adds the heal to the record itself, one fifth of maximum health in whole numbers.
    // A caller that added vampireHeal again would heal twice.
    EXPECT_EQ(hero->currentHealth, 10 + hero->maxHealth / 5);
    draws({1, 94, 1, 1});
    EXPECT_FALSE(HitDamage::resolve(*hero, *villain, 2, true).vampireHeals);
}

}  // namespace
}  // namespace gld
