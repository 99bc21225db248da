#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gld {

// Which action buttons a player's turn offers, where they stand and what they say: the four sets
// (a melee weapon or a bow, the opponent within reach or beyond it) as tables, read by the button
// group. Plain data in, plain rows out, so the rules of the sets are tested without a screen.
class ButtonSets {
public:
    ButtonSets() = delete;

    static constexpr int kButtonXSpacing = 230;
    static constexpr int kButtonYSpacing = 110;

    // What a set depends on.
    struct Inputs {
        bool bow = false;
        int combatDistance = 0;  // cut to an integer; 0 until measured
        int meleeRange = 150;
        bool forwardIsLeft = false;  // dynamic buttons on and the knight facing left
        bool wearsAntlers = false;
        int cannotJumpTurns = 0;
        int cannotMoveTurns = 0;
        int chargeUpTurns = 0;
        int luck = 0;
        int currentArmour = 0, maxArmour = 0;
        int currentStamina = 0, maxStamina = 0;
        std::function<bool(const std::string&)> hasSkill;
        std::function<int(int)> attackChance;  // getAttackChance(power, false)
    };

    struct Button {
        std::string icon;      // the roundIcons frame (its ButtonName)
        std::string clickKey;  // the button's name once made
        std::string caption;
        int x = 0, y = 0;     // from the group's origin
        bool dimmed = false;  // opacity 0.5
    };

    struct Set {
        std::string name;  // "meleeClose", "meleeDistant", "rangedClose", "rangedDistant"
        std::vector<Button> buttons;
        // A melee set met a Smite charge without an icon: the buttons so far stay, the knight rests.
        bool failed = false;
    };

    // The six columns: 195, 230, 310 towards the knight's advance, their negatives behind him.
    struct Columns {
        int forwardX1, forwardX2, forwardX3, backwardX1, backwardX2, backwardX3;
    };
    static Columns columns(bool forwardIsLeft);

    static Set build(const Inputs& in);

    // The Coup De Fart is due: the skill, and the opponent at 10 % of his health or below.
    static bool coupDeFartDue(bool hasDirefart, int opponentHealth, int opponentMaxHealth);
    // The k-th item button's place (k from 0).
    static int itemX(int k, int stageWC) { return -stageWC + 90 * k + 10; }
    static constexpr int kItemY = -260;
};

}  // namespace gld
