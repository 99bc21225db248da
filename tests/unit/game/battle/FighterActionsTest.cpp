// Resting, shoving, the Sacrifice, Cleave, the Smite charge, Push Luck, the Coup De Fart and the
// weapon switch on the records.
#include "BattleTestSupport.h"
#include "game/battle/FighterActions.h"
#include "game/battle/Recovery.h"

namespace gld {
namespace {

using testing::BattleTest;
using FighterActionsTest = BattleTest;

// A rest reads its draws in a fixed order, so the queued numbers only make sense against it:
// sound, coin, pose number, and then an eye and a mouth when the coin does not give blinking.
TEST_F(FighterActionsTest, RestingRecoversOnceMoreWhenLuckyCappedAtTheMaxima) {
    setStats(*hero, 5, 10, 5, 5);
    buff(*hero, EffectsList::LUCKY_BUFF);
    // Starting 40 below the maximum leaves room for the whole recovery: 10 are still missing
    // afterwards, so this rest gave back 30 health without touching the cap. Stamina starts at 0
    // and may meet its cap, hence the min in its check.
    hero->currentHealth = hero->maxHealth - 40;
    hero->currentStamina = 0;
    draws({2, 1, 3});  // sound, coin (1: blinking), pose number
    const Recovery::Rest r = Recovery::rest(*hero, 2);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(r.sound, 2);
    EXPECT_EQ(r.pose, (Pose{"Rest3", true, Eyes::BLINK, Mouth::SMIRK}));
    ASSERT_EQ(r.recoveries.size(), 3u);
    EXPECT_EQ(hero->currentHealth, hero->maxHealth - 10);
    EXPECT_EQ(hero->currentStamina, std::min(150, hero->maxStamina));

    draws({1, 2, 4, 7, 9});  // the other side of the coin draws an eye and a mouth
    EXPECT_EQ(Recovery::rest(*hero, 1).pose, (Pose{"Rest4", true, 7, 9}));

    // The turn's own stamina: the whole part of a quarter of the vitality; none for the dead.
    setStats(*hero, 5, 7, 5, 5);
    // Emptied so that the returned gain and the stored stamina can both be checked. A quarter of 7
    // is 1.75 and the fraction is dropped, which gives 1, where rounding would give 2.
    hero->currentStamina = 0;
    EXPECT_EQ(Recovery::regenStats(*hero, false).stamina, 1);
    EXPECT_EQ(hero->currentStamina, 1);
    hero->isAlive = false;
    EXPECT_EQ(Recovery::regenStats(*hero, true).health, 0);
}

TEST_F(FighterActionsTest, ShoveSacrificeCleaveAndFartAmounts) {
    setStats(*hero, 20, 7, 5, 5);
    EXPECT_EQ(FighterActions::shovePower(*hero), 200);
    EXPECT_EQ(FighterActions::shoveStamina(*hero), 10);

    // The Sacrifice needs at least the whole part of a third of the maximum armour: 100 / 3 gives
    // 33, so 33 is enough and 32 is not.
    hero->maxArmour = 100;
    hero->currentArmour = 33;
    EXPECT_TRUE(FighterActions::canSacrifice(*hero));
    hero->currentArmour = 32;
    EXPECT_FALSE(FighterActions::canSacrifice(*hero));
    // The armour is still 32 here, yet the sacrifice goes through and yields 33. The amount
    // therefore comes from the maximum armour, and a caller has to ask canSacrifice first. Health
    // goes from 1 to 34.
    hero->currentHealth = 1;
    const auto zeal = FighterActions::sacrifice(*hero);
    EXPECT_EQ(zeal.amount, 33);
    EXPECT_FALSE(zeal.bypassArmour);
    EXPECT_EQ(zeal.power, 1);
    EXPECT_EQ(hero->currentHealth, 34);
    EXPECT_EQ(FighterActions::sacrificeMessage(*hero, 33), "Percival sacrifices armour for 33 health!");
    // With no armour at all the threshold is a third of 0, and 0 meets it, so the move stays open.
    hero->maxArmour = 0;
    hero->currentArmour = 0;
    EXPECT_TRUE(FighterActions::canSacrifice(*hero));

    // Backlash amounts follow the maximum health, not the 34 health he has left: Cleave costs four
    // fifths of 410, which is 328, and the fart below costs a quarter, 102.5 cut to 102.
    hero->maxHealth = 410;
    const auto cleave = FighterActions::cleaveBacklash(*hero);
    EXPECT_EQ(cleave.amount, 328);
    EXPECT_TRUE(cleave.bypassArmour);
    EXPECT_EQ(cleave.text, "Argh!");

    draws({12, 3, 50});  // mouth, fart sound, kill roll
    const auto backfire = FighterActions::direFart(*hero);
    EXPECT_EQ(backfire.pose, (Pose{"TauntFart", false, Eyes::SUSPICIOUS, 12}));
    EXPECT_EQ(backfire.sound, 3);
    EXPECT_FALSE(backfire.kills);
    EXPECT_EQ(backfire.backfire.amount, 102);
    EXPECT_EQ(backfire.backfire.power, 2);
    EXPECT_EQ(backfire.backfire.text, "Fart backfires!");
    // 51 is the lowest roll that kills; the 50 above only backfires.
    draws({1, 1, 51});
    EXPECT_TRUE(FighterActions::direFart(*hero).kills);
}

TEST_F(FighterActionsTest, TheSmiteChargeRunsThreeTurnsAndPushLuckWorksAtZero) {
    std::vector<std::string> poses;
    std::vector<bool> strikes;
    for (int turn = 0; turn < 3; ++turn) {
        const auto s = FighterActions::chargeUp(*hero);
        poses.push_back(s.pose.name);
        strikes.push_back(s.strikes);
        // The count down stands for the end of each turn. The charge must outlast it between
        // calls, or the third call would not reach ChargeUp3 and strike.
        EffectsList::doEffectsCountDown(*hero);
    }
    EXPECT_EQ(poses, (std::vector<std::string>{"ChargeUp1", "ChargeUp2", "ChargeUp3"}));
    EXPECT_EQ(strikes, (std::vector<bool>{false, false, true}));

    // Luck is spent one point at a time and stops at 0, but the buff is granted even when there is
    // nothing to spend. The second push adds its 2 turns to the row already there, making 4.
    hero->luck = 0;
    FighterActions::pushLuck(*hero);
    EXPECT_EQ(hero->luck, 0);
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::LUCKY), 2);
    hero->luck = 3;
    FighterActions::pushLuck(*hero);
    EXPECT_EQ(hero->luck, 2);
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::LUCKY), 4);
}

TEST_F(FighterActionsTest, TheWeaponSwitchKeepsTheWeaponBeforeTheLance) {
    hero->sword = 3;
    hero->bow = 2;
    hero->swordEnchanted = "fire";
    hero->equippedWeapon = "club";
    // The number in hand has to match the number of the equipped kind, because the switch stores
    // the pair as the backup.
    hero->weapon = hero->club = 1;
    FighterActions::switchWeapon(*hero, "sword");
    EXPECT_EQ(hero->equippedWeapon, "sword");
    EXPECT_EQ(hero->weapon, 3);
    EXPECT_EQ(hero->weaponEnchanted, "fire");
    EXPECT_EQ(hero->backupEquippedWeapon, "club");
    EXPECT_EQ(hero->backupEquippedWeaponNum, 1);

    // Only the kind is changed, which is enough to show that a lance is never stored as the
    // backup: the club from the first switch stays. The sword's fire does not follow to the bow
    // either.
    hero->equippedWeapon = "lance";
    FighterActions::switchWeapon(*hero, "bow");
    EXPECT_EQ(hero->equippedWeapon, "bow");
    EXPECT_EQ(hero->weaponEnchanted, "none");
    EXPECT_EQ(hero->backupEquippedWeapon, "club");

    TraceCapture traces;
    // An unknown kind leaves the bow in hand and is reported in the trace.
    FighterActions::switchWeapon(*hero, "spoon");
    EXPECT_EQ(hero->equippedWeapon, "bow");
    EXPECT_TRUE(traces.any("no weapon kind"));
}

}  // namespace
}  // namespace gld
