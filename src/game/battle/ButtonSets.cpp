/*
 * Chooses the action buttons for a fighter's turn and where each one sits. build sorts the
 * situation into one of four sets by weapon (bow or not) and distance (within melee reach or not),
 * then adds buttons according to skills, movement limits and armour. The result depends on the
 * Inputs passed in and the spacing constants; no state is kept between calls. Positions are
 * offsets that columns mirrors to suit the side the fighter faces.
 */
#include "game/battle/ButtonSets.h"

#include <stdexcept>

namespace gld {

namespace {

// Without an attackChance callback the caption reads "0% hit".
std::string chance(const ButtonSets::Inputs& in, int power) {
    return std::to_string(in.attackChance ? in.attackChance(power) : 0) + "% hit";
}

// A missing hasSkill callback counts as having no skills.
bool skill(const ButtonSets::Inputs& in, const char* name) { return in.hasSkill && in.hasSkill(name); }

// Charges 0 to 2 have an icon; another value throws, which build catches and turns into a failed
// set.
std::string smiteIcon(int turns) {
    switch (turns) {
        case 0: return "chargeUpOne";
        case 1: return "chargeUpTwo";
        case 2: return "chargeUpThree";
        default: throw std::out_of_range("no Smite icon for a charge of " + std::to_string(turns));
    }
}

}  // namespace

// Fractions are cut off by the casts. With a spacing of 100 the forward columns are 85, 100, 135
// and the backward ones -85, -100, -135; when forward is left, the signs swap.
ButtonSets::Columns ButtonSets::columns(bool forwardIsLeft) {
    const int s = forwardIsLeft ? -1 : 1;
    const int x1 = static_cast<int>(kButtonXSpacing * 0.85);
    const int x2 = kButtonXSpacing;
    const int x3 = static_cast<int>(kButtonXSpacing * 1.35);
    return {s * x1, s * x2, s * x3, -s * x1, -s * x2, -s * x3};
}

// The limit is inclusive: with a maximum of 200, a health of 20 qualifies and 21 does not.
bool ButtonSets::coupDeFartDue(bool hasDirefart, int opponentHealth, int opponentMaxHealth) {
    return hasDirefart && opponentHealth <= 0.1 * opponentMaxHealth;
}

ButtonSets::Set ButtonSets::build(const Inputs& in) {
    const Columns c = columns(in.forwardIsLeft);
    const int y1 = kButtonYSpacing;
    const int y3 = static_cast<int>(kButtonYSpacing * 0.8);
    // Standing exactly at melee range counts as close.
    const bool close = in.combatDistance <= in.meleeRange;
    // A leap needs more than a walk: antlers or a jump ban remove the leap buttons but leave
    // Advance and Retreat.
    const bool leap = !in.wearsAntlers && in.cannotJumpTurns <= 0 && in.cannotMoveTurns <= 0;
    const bool move = in.cannotMoveTurns <= 0;
    const std::string luckCaption = "Luck (" + std::to_string(in.luck) + ")";
    // Without luck the button is still added, just dimmed.
    const bool luckDim = in.luck < 1;

    Set set;
    // Icon and key are separate because both leaps share the "jump" icon and differ in their click
    // key; addIcon covers the usual case where the two are equal.
    auto add = [&set](std::string icon, std::string key, std::string caption, int x, int y, bool dim = false) {
        set.buttons.push_back({std::move(icon), std::move(key), std::move(caption), x, y, dim});
    };
    auto addIcon = [&](const std::string& icon, std::string caption, int x, int y, bool dim = false) {
        add(icon, icon, std::move(caption), x, y, dim);
    };
    // True means carry on, also when the skill is missing and nothing was added. False means the
    // charge had no icon: the set is marked failed and build returns at once, keeping the buttons
    // added so far and omitting those after Smite.
    auto guardedSmite = [&](int x, int y) {
        if (!skill(in, "smite")) return true;
        try {
            addIcon(smiteIcon(in.chargeUpTurns), "Smite", x, y);
            return true;
        } catch (const std::out_of_range&) {
            set.failed = true;
            return false;
        }
    };

    if (!in.bow && close) {
        set.name = "meleeClose";
        addIcon("quickAttackMelee", chance(in, 1), c.forwardX1, y1);
        if (leap) add("jump", "buttonJumpBack", "Leap Away", c.backwardX1, -y1);
        addIcon("normalAttackMelee", chance(in, 2), c.forwardX2, 0);
        if (skill(in, "pushLuck")) addIcon("pushLuck", luckCaption, c.backwardX2, 0, luckDim);
        addIcon("powerAttackMelee", chance(in, 3), c.forwardX1, -y1);
        addIcon("shove", "Shove", c.backwardX1, y1);
        // With a maxArmour of 0 the share test alone would pass as 0 >= 0, hence the extra check.
        // With 100, the button appears from 33 armour upwards.
        if (skill(in, "zeal") && in.maxArmour > 0 && in.currentArmour >= 0.33 * in.maxArmour)
            addIcon("block", "Sacrifice", c.backwardX3, -y3);
        if (skill(in, "grapple")) addIcon("grapple", "Grapple", c.backwardX3, y3);
        if (!guardedSmite(c.forwardX3, -y3)) return set;
        if (skill(in, "cleave")) addIcon("cleave", "Cleave", c.forwardX3, y3);
    } else if (!in.bow) {
        set.name = "meleeDistant";
        if (leap) add("jump", "buttonJumpForward", "Leap To", c.forwardX1, -y1);
        if (leap) add("jump", "buttonJumpBack", "Leap Away", c.backwardX1, -y1);
        if (move) addIcon("moveForward", "Advance", c.forwardX2, 0);
        if (move) addIcon("moveBackward", "Retreat", c.backwardX2, 0);
        // The charge depends on the leap conditions, not on plain movement, and shows the chance
        // for power 3.
        if (leap) addIcon("charge", chance(in, 3), c.forwardX1, y1);
        addIcon("rest", "Rest/Heal", c.backwardX1, y1);
        if (skill(in, "switchWeapon")) addIcon("switchWeaponRanged", "Switch", c.backwardX3, -y3);
        if (skill(in, "pushLuck")) addIcon("pushLuck", luckCaption, c.backwardX3, y3, luckDim);
        if (!guardedSmite(c.forwardX3, -y3)) return set;
        if (skill(in, "taunt")) addIcon("taunt", "Taunt", c.forwardX3, y3);
    } else if (close) {
        // An archer in melee reach gets no button with a hit chance; the shot offered here is
        // Point Blank, which needs its skill.
        set.name = "rangedClose";
        if (skill(in, "taunt")) addIcon("taunt", "Taunt", c.forwardX3, y3);
        if (leap) add("jump", "buttonJumpBack", "Leap Away", c.backwardX1, -y1);
        if (skill(in, "zeal") && in.currentArmour >= 0.33 * in.maxArmour) addIcon("block", "Zeal", c.forwardX2, 0);
        if (move) addIcon("moveBackward", "Retreat", c.backwardX2, 0);
        addIcon("rest", "Rest/Heal", c.forwardX1, -y1);
        addIcon("shove", "Shove", c.backwardX1, y1);
        if (skill(in, "switchWeapon")) addIcon("switchWeaponMelee", "Switch", c.backwardX3, -y3);
        if (skill(in, "grapple")) addIcon("grapple", "Grapple", c.backwardX3, y3);
        if (skill(in, "pointBlank")) addIcon("pointBlank", "Point Blank", c.forwardX3, -y3);
    } else {
        set.name = "rangedDistant";
        addIcon("powerAttackRanged", chance(in, 3), c.forwardX1, -y1);
        // The archer's distant set has a leap away but none towards the opponent.
        if (leap) add("jump", "buttonJumpBack", "Leap Away", c.backwardX1, -y1);
        if (move) addIcon("moveForward", "Advance", c.forwardX2, 0);
        if (move) addIcon("moveBackward", "Retreat", c.backwardX2, 0);
        addIcon("normalAttackRanged", chance(in, 2), c.forwardX1, y1);
        addIcon("rest", "Rest/Heal", c.backwardX1, y1);
        if (skill(in, "switchWeapon")) addIcon("switchWeaponMelee", "Switch", c.backwardX3, -y3);
        if (skill(in, "pushLuck")) addIcon("pushLuck", luckCaption, c.backwardX3, y3, luckDim);
        // Too little stamina dims the button instead of hiding it: with a maximum of 100, 74 is
        // dimmed and 75 is not.
        if (skill(in, "rainmaker"))
            addIcon("rainmaker", "Rainmaker", c.forwardX3, -y3, in.currentStamina < 0.75 * in.maxStamina);
        if (skill(in, "taunt")) addIcon("taunt", "Taunt", c.forwardX3, y3);
    }
    return set;
}

}  // namespace gld
