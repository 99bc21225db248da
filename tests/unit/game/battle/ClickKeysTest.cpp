// The action buttons' click keys and what a tap calls; projectile timings.
#include <gtest/gtest.h>

#include "game/battle/ClickKeys.h"
#include "game/battle/ProjectileFlight.h"

namespace gld {
namespace {

using C = ClickKeys::Call;

// A tap turns a button's key into a call with its parameters; the table fixes both, including the
// fields that must stay at zero or false.
TEST(ClickKeys, EveryKeyOfTheButtonTables) {
    struct Case {
        const char* key;
        C call;
        int power;
        bool forward, attackAfter;
    };
    // Power is set for attacks alone. A charge is a forward jump with an attack after it, and
    // pointBlank has the same call and power as the normal ranged attack.
    const Case cases[] = {
        {"quickAttackMelee", C::Attack, 1, false, false},
        {"normalAttackMelee", C::Attack, 2, false, false},
        {"powerAttackMelee", C::Attack, 3, false, false},
        {"buttonJumpBack", C::Jump, 0, false, false},
        {"buttonJumpForward", C::Jump, 0, true, false},
        {"charge", C::Jump, 0, true, true},
        {"moveForward", C::Walk, 0, true, false},
        {"moveBackward", C::Walk, 0, false, false},
        {"pointBlank", C::RangedAttack, 2, false, false},
        {"normalAttackRanged", C::RangedAttack, 2, false, false},
        {"powerAttackRanged", C::RangedAttack, 3, false, false},
        {"rainmaker", C::RangedAttack, 4, false, false},
        {"chargeUpThree", C::ChargeUp, 0, false, false},
        {"block", C::Zeal, 0, false, false},
        {"destroy", C::DireFart, 0, false, false},
        {"switchWeaponMelee", C::OpenWeaponRow, 0, false, false},
    };
    for (const Case& c : cases) {
        const ClickKeys::Tap t = ClickKeys::tap(c.key);
        EXPECT_EQ(t.call, c.call) << c.key;
        EXPECT_EQ(t.power, c.power) << c.key;
        EXPECT_EQ(t.forward, c.forward) << c.key;
        EXPECT_EQ(t.attackAfter, c.attackAfter) << c.key;
    }
    EXPECT_EQ(ClickKeys::tap("rest").amount, 2);
    EXPECT_EQ(ClickKeys::tap("pushLuck").amount, 2);
    EXPECT_EQ(ClickKeys::tap("buttonSwitchBow").weapon, "bow");
    EXPECT_EQ(ClickKeys::tap("buttonSwitchBow").amount, 100);
}

TEST(ClickKeys, ItemButtonsAndUnknownKeys) {
    EXPECT_EQ(ClickKeys::tap("button0").call, C::UseItemButton);
    EXPECT_EQ(ClickKeys::tap("button0").item, 0);
    EXPECT_EQ(ClickKeys::tap("button12").item, 12);
    // An item button needs digits alone after the word, and a number in range: 12 passes, while
    // 51, a sign, a trailing letter or no digits at all do not. Such keys fall back to ending the
    // turn with an amount of 100, as does any unknown key.
    for (const char* key : {"button", "button51", "button-1", "button1x", "jump", "", "Shove"}) {
        const ClickKeys::Tap t = ClickKeys::tap(key);
        EXPECT_EQ(t.call, C::EndTurn) << key;
        EXPECT_EQ(t.amount, 100) << key;
    }
}

TEST(ProjectileFlight, AnArrowAcross600Units) {
    // The flight takes 800 ms of the total: arrival comes at 800 + 250 and the hit is resolved at
    // 800 + 280, 30 ms later.
    EXPECT_DOUBLE_EQ(ProjectileFlight::flightSeconds(2, 600), 0.8);
    EXPECT_DOUBLE_EQ(ProjectileFlight::hitResolvedMs(2, 600), 1080);
    EXPECT_DOUBLE_EQ(ProjectileFlight::arrivalMs(2, 600), 1050);
    // The middle of 700 and 901 is 800.5 and comes out as 800. In the same way 600 less half of
    // 201 is 499.5 and gives 499; power 4 takes a further 1350 off.
    EXPECT_EQ(ProjectileFlight::controlX(700, 901), 800);
    EXPECT_EQ(ProjectileFlight::controlY(600, 201, 1), 499);
    EXPECT_EQ(ProjectileFlight::controlY(600, 200, 4), 600 - 100 - 1350);
}

}  // namespace
}  // namespace gld
