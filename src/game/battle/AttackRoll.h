#pragma once
#include <string>

#include "game/battle/Pose.h"

namespace gld {

class CharacterObject;

// The roll of one attack (`doAttack`), with its draws in the order they are made: the roll of
// 1..100, the swing's sound 1..5, the attack movement 1..9 and, for a hit, the critical sum's
// 1..100. It writes the attack's counters on the two records, wakes a target asleep under the
// Arabian Sands, and says how the attack went; the
// fighter shows it, lands the hit (HitDamage) or the parry, and spends the stamina.
class AttackRoll {
public:
    AttackRoll() = delete;

    struct Input {
        int attackPower = 2;
        bool melee = true;
        // "" for a drawn "Attack" movement, "None" for none, else the movement's name.
        std::string specialAnim;
        bool attackerIsPlayer = false;
        // The player's record's `introInProgress`.
        bool playerIntro = false;
        double combatDistance = 0;
        double meleeRange = 150;
    };

    enum class Result { OutOfReach, Missed, Hit };

    struct Outcome {
        Result result = Result::Missed;
        int roll = 0;  // after the lucky, power-4 and level-1 rules
        int chance = 0;
        int swingSound = 1;   // "miss" + this
        int moveNumber = 1;   // "Attack" + this when the movement is drawn
        Pose movement;        // empty for "None"
        int critSum = 0;      // hits only
        int hitPower = 0;     // the power the hit lands with: the attack's, 4 severe, 5 calamitous
        int staminaCost = 0;  // spent whether it hit or not
    };

    static Outcome resolve(CharacterObject& attacker, CharacterObject& target, const Input& in);

    // The critical sum's verdict for a hit of `power`: exactly 100 calamitous (5), 90 or more
    // severe (4), else the power stays.
    static int criticalPower(int power, int critSum);
};

}  // namespace gld
