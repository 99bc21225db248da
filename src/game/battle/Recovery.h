#pragma once
#include <vector>

#include "game/battle/Pose.h"

namespace gld {

class CharacterObject;

// A fighter's recovery on its record: the turn's stamina, a full recovery, and resting. Each
// amount is also what the fighter reports to the duel screen (health as kind 2, stamina kind 4).
class Recovery {
public:
    Recovery() = delete;

    struct Amounts {
        int health = 0;   // handed to heal, 0 for none
        int stamina = 0;  // handed to changeStamina, 0 for none
    };
    // `regenStats`: nothing for a dead record; with doHeal health + vitality and stamina
    // + 5 × vitality; without, stamina + the whole part of vitality × 0.25.
    static Amounts regenStats(CharacterObject& record, bool doHeal);

    struct Rest {
        int sound = 1;  // "rest" + prefix + "_" + this
        Pose pose;      // "Rest1".."Rest4" looping
        std::vector<Amounts> recoveries;
    };
    // `rest(restAmt)`: draws the sound 1..2, the pose's coin 1..2 (1: blinking and smirking), its
    // number 1..4 and, on the other side of the coin, a random eye and mouth; then recovers once
    // more when lucky and `restAmt` times.
    static Rest rest(CharacterObject& record, int restAmt);
};

}  // namespace gld
