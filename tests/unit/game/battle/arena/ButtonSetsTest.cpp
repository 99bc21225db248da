// Which action buttons a turn offers: the four sets, their rules of leap, move and skill, the
// captions and dimming, the mirrored columns, the guarded Smite and the item row's places.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/battle/ButtonSets.h"

namespace gld {
namespace {

using In = ButtonSets::Inputs;

// Baseline turn that the tests then bend: reach 150, so 100 is close and 300 distant, with full
// armour and stamina so that neither hides or dims a button unless a test lowers it. Fields not
// set here keep the defaults of Inputs.
In inputs(bool bow, int distance, std::set<std::string> skills = {}) {
    In in;
    in.bow = bow;
    in.combatDistance = distance;
    in.meleeRange = 150;
    in.luck = 3;
    in.currentArmour = in.maxArmour = 100;
    in.currentStamina = in.maxStamina = 100;
    // The set is captured by copy because `skills` ends with this call, while the returned inputs
    // carry the function on into build.
    in.hasSkill = [skills](const std::string& s) { return skills.count(s) > 0; };
    // Each power gets its own chance, so a caption tells which power a button asked for: 80 is
    // power 1, 70 is power 2, 60 is power 3.
    in.attackChance = [](int power) { return 90 - 10 * power; };
    return in;
}

// Keeps the order in which the buttons were built, so comparing the result checks order as well as
// membership.
std::vector<std::string> keys(const ButtonSets::Set& s) {
    std::vector<std::string> k;
    for (const auto& b : s.buttons) k.push_back(b.clickKey);
    return k;
}

// Gives a pointer into the set, or null when the key is not offered. The set must outlive the
// pointer: a temporary from build lasts only to the end of the full expression.
const ButtonSets::Button* find(const ButtonSets::Set& s, const std::string& key) {
    for (const auto& b : s.buttons)
        if (b.clickKey == key) return &b;
    return nullptr;
}

// The skills do not appear under their own names throughout: "zeal" brings the key "block",
// "smite" brings "chargeUpOne", and "switchWeapon" brings the key of the other weapon, ranged in
// the melee set and melee in the bow sets.
TEST(ButtonSets, EachSetInItsOrderWithEverySkill) {
    const std::set<std::string> all{"pushLuck",     "zeal",  "grapple",    "smite",    "cleave",
                                    "switchWeapon", "taunt", "pointBlank", "rainmaker"};
    struct Case {
        bool bow;
        int distance;
        const char* set;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {false,
         100,
         "meleeClose",
         {"quickAttackMelee", "buttonJumpBack", "normalAttackMelee", "pushLuck", "powerAttackMelee", "shove", "block",
          "grapple", "chargeUpOne", "cleave"}},
        {false,
         300,
         "meleeDistant",
         {"buttonJumpForward", "buttonJumpBack", "moveForward", "moveBackward", "charge", "rest", "switchWeaponRanged",
          "pushLuck", "chargeUpOne", "taunt"}},
        {true,
         100,
         "rangedClose",
         {"taunt", "buttonJumpBack", "block", "moveBackward", "rest", "shove", "switchWeaponMelee", "grapple",
          "pointBlank"}},
        {true,
         300,
         "rangedDistant",
         {"powerAttackRanged", "buttonJumpBack", "moveForward", "moveBackward", "normalAttackRanged", "rest",
          "switchWeaponMelee", "pushLuck", "rainmaker", "taunt"}},
    };
    // The expected name and order together pin a set. `failed` has to stay false, since a build
    // that stopped early would also leave a shorter list.
    for (const Case& c : cases) {
        const auto s = ButtonSets::build(inputs(c.bow, c.distance, all));
        EXPECT_EQ(s.name, c.set);
        EXPECT_EQ(keys(s), c.keys) << c.set;
        EXPECT_FALSE(s.failed);
        // No two buttons of a set share a place.
        std::set<std::pair<int, int>> places;
        // insert reports false when the x and y pair is already taken, so the message names the
        // later of the two buttons in build order.
        for (const auto& b : s.buttons) EXPECT_TRUE(places.insert({b.x, b.y}).second) << c.set << " " << b.clickKey;
    }
    // Without skills only the plain buttons stay; a bow at close range offers no attack at all.
    EXPECT_EQ(keys(ButtonSets::build(inputs(true, 100))),
              (std::vector<std::string>{"buttonJumpBack", "moveBackward", "rest", "shove"}));
}

// No skills are given, so only reach, leap and move rules change the lists. At a distance, antlers
// or a jump ban take away both leaps and the charge, and a move ban takes the steps as well and
// leaves "rest". Close up, antlers remove just the leap back.
TEST(ButtonSets, DistanceAgainstReachAndTheLeapAndMoveRules) {
    struct Case {
        int distance;
        bool antlers;
        int cannotJump, cannotMove;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        // The reach is compared as an integer: 150 is still close; 0 (not measured) is close.
        {150, false, 0, 0, {"quickAttackMelee", "buttonJumpBack", "normalAttackMelee", "powerAttackMelee", "shove"}},
        {0, false, 0, 0, {"quickAttackMelee", "buttonJumpBack", "normalAttackMelee", "powerAttackMelee", "shove"}},
        {151, false, 0, 0, {"buttonJumpForward", "buttonJumpBack", "moveForward", "moveBackward", "charge", "rest"}},
        {151, true, 0, 0, {"moveForward", "moveBackward", "rest"}},
        {151, false, 2, 0, {"moveForward", "moveBackward", "rest"}},
        {151, false, 0, 1, {"rest"}},
        {100, true, 0, 0, {"quickAttackMelee", "normalAttackMelee", "powerAttackMelee", "shove"}},
    };
    for (const Case& c : cases) {
        // Fresh inputs for each row, so a ban set for one row cannot carry into the next.
        In in = inputs(false, c.distance);
        in.wearsAntlers = c.antlers;
        in.cannotJumpTurns = c.cannotJump;
        in.cannotMoveTurns = c.cannotMove;
        EXPECT_EQ(keys(ButtonSets::build(in)), c.keys)
            << c.distance << " " << c.antlers << c.cannotJump << c.cannotMove;
    }
}

TEST(ButtonSets, CaptionsDimmingAndArmourRules) {
    In in = inputs(false, 100, {"pushLuck", "zeal"});
    auto s = ButtonSets::build(in);
    // The three melee attacks ask for powers 1, 2 and 3: 90 - 10 x 1 = 80, then 70 and 60.
    EXPECT_EQ(find(s, "quickAttackMelee")->caption, "80% hit");
    EXPECT_EQ(find(s, "normalAttackMelee")->caption, "70% hit");
    EXPECT_EQ(find(s, "powerAttackMelee")->caption, "60% hit");
    EXPECT_EQ(find(s, "pushLuck")->caption, "Luck (3)");
    EXPECT_FALSE(find(s, "pushLuck")->dimmed);
    // The same key "block" has two captions: "Sacrifice" in the melee set and "Zeal" in the close
    // bow set, as checked further down.
    EXPECT_EQ(find(s, "block")->caption, "Sacrifice");
    EXPECT_EQ(find(s, "buttonJumpBack")->icon, "jump");

    in.luck = 0;
    // A set is a snapshot of its inputs, so a change to `in` shows only after another build.
    s = ButtonSets::build(in);
    EXPECT_EQ(find(s, "pushLuck")->caption, "Luck (0)");
    EXPECT_TRUE(find(s, "pushLuck")->dimmed);

    // "Sacrifice" needs armour to give: never at a maximum of 0, nor below a third.
    in.maxArmour = in.currentArmour = 0;
    // A maximum of 0 needs a rule of its own: a third of 0 is 0, and 0 armour is not below that.
    EXPECT_EQ(find(ButtonSets::build(in), "block"), nullptr);
    in.maxArmour = 100;
    in.currentArmour = 32;
    EXPECT_EQ(find(ButtonSets::build(in), "block"), nullptr);
    // 33 of 100 is enough although an exact third is 33.33, so the bound is a whole number here.
    in.currentArmour = 33;
    EXPECT_NE(find(ButtonSets::build(in), "block"), nullptr);
    // "Zeal" with the bow at close range shows for a knight without armour.
    In bow = inputs(true, 100, {"zeal"});
    bow.maxArmour = bow.currentArmour = 0;
    // Asserted first because the next line reads through the pointer, which is null when the
    // button is missing.
    ASSERT_NE(find(ButtonSets::build(bow), "block"), nullptr);
    EXPECT_EQ(find(ButtonSets::build(bow), "block")->caption, "Zeal");

    // Rainmaker dims below three quarters of the stamina; the distant normal shot shows power 2.
    In rain = inputs(true, 300, {"rainmaker"});
    rain.currentStamina = 74;
    // Too little stamina dims the button but does not remove it: find must still return it. The
    // bound itself, 75 of 100, counts as enough.
    EXPECT_TRUE(find(ButtonSets::build(rain), "rainmaker")->dimmed);
    rain.currentStamina = 75;
    EXPECT_FALSE(find(ButtonSets::build(rain), "rainmaker")->dimmed);
    EXPECT_EQ(find(ButtonSets::build(rain), "normalAttackRanged")->caption, "70% hit");
    EXPECT_EQ(find(ButtonSets::build(rain), "powerAttackRanged")->caption, "60% hit");
}

// The argument says whether forward is left. Forward columns are positive when facing right, and
// facing left swaps the signs: forwardX2 goes from 230 to -230 and backwardX3 becomes 310.
TEST(ButtonSets, ColumnsFollowTheKnightsFacing) {
    const auto right = ButtonSets::columns(false);
    EXPECT_EQ(right.forwardX1, 195);
    EXPECT_EQ(right.forwardX2, 230);
    EXPECT_EQ(right.forwardX3, 310);
    EXPECT_EQ(right.backwardX2, -230);
    const auto left = ButtonSets::columns(true);
    EXPECT_EQ(left.forwardX2, -230);
    EXPECT_EQ(left.backwardX3, 310);

    In in = inputs(false, 300);
    // Facing reaches build through this input. Only the sign of x is expected to follow it; the
    // leap and the charge keep to rows 110 above and below the middle.
    in.forwardIsLeft = true;
    const auto s = ButtonSets::build(in);
    EXPECT_LT(find(s, "moveForward")->x, 0);
    EXPECT_GT(find(s, "moveBackward")->x, 0);
    EXPECT_EQ(find(s, "buttonJumpForward")->y, -110);
    EXPECT_EQ(find(s, "charge")->y, 110);
}

TEST(ButtonSets, SmiteIconByChargeAndAGuardedFailure) {
    // Indexed by chargeUpTurns: 0, 1 and 2 have a key each, while the caption stays "Smite" for
    // all three.
    const char* icons[] = {"chargeUpOne", "chargeUpTwo", "chargeUpThree"};
    for (int charge = 0; charge < 3; ++charge) {
        In in = inputs(false, 100, {"smite", "cleave"});
        in.chargeUpTurns = charge;
        const auto s = ButtonSets::build(in);
        ASSERT_NE(find(s, icons[charge]), nullptr);
        EXPECT_EQ(find(s, icons[charge])->caption, "Smite");
    }
    // A charge without an icon stops the melee build there: what was made stays, Cleave is not made.
    In in = inputs(false, 100, {"smite", "cleave", "grapple"});
    // One past the last icon. Grapple is built before Smite and Cleave after it, so the first
    // survives, the second is absent, and `failed` tells the caller that the set is incomplete.
    in.chargeUpTurns = 3;
    const auto s = ButtonSets::build(in);
    EXPECT_TRUE(s.failed);
    EXPECT_NE(find(s, "grapple"), nullptr);
    EXPECT_EQ(find(s, "cleave"), nullptr);
}

TEST(ButtonSets, CoupDeFartAndTheItemRow) {
    // Due at one tenth or less: 10 of 100 passes and 11 does not. The first argument must also be
    // true, or even 1 of 100 is not enough.
    EXPECT_TRUE(ButtonSets::coupDeFartDue(true, 10, 100));
    EXPECT_FALSE(ButtonSets::coupDeFartDue(true, 11, 100));
    EXPECT_FALSE(ButtonSets::coupDeFartDue(false, 1, 100));
    // Places run in steps of 90 from 10 units inside the left end: 10 + 90 x index - 400 gives
    // -390, -300 and -210.
    EXPECT_EQ(ButtonSets::itemX(0, 400), -390);
    EXPECT_EQ(ButtonSets::itemX(1, 400), -300);
    EXPECT_EQ(ButtonSets::itemX(2, 400), -210);
    EXPECT_EQ(ButtonSets::kItemY, -260);
}

}  // namespace
}  // namespace gld
