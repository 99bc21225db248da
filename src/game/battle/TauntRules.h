#pragma once
#include <string>
#include <vector>

#include "game/battle/Pose.h"

namespace gld {

class CharacterObject;

// The taunt (`doTaunt`): its kind and show, drawn when the taunter acts, and 500 ms later its
// effect (`doTauntEffect`), drawn then. Kinds 1 and 5 attack (not melee, powers 1 and 2); kinds 2
// and 3 put the Enrage or Terrify buff on the target's own list.
class TauntRules {
public:
    TauntRules() = delete;

    struct Show {
        int kind = 1;  // 1..3, or 5 with the Burrito Bracelet
        Pose pose;
        std::vector<std::string> sounds;
        bool tauntCircle = false;  // kind 1's drawn effect at 0.7 of the height
        bool restingZs = false;    // kind 2's blown kiss
    };
    // Draws the kind 1..3 (not with the Bracelet), then kind 2's coin 1..2 (1: the chicken) or
    // kind 5's fart 1..5.
    static Show show(const CharacterObject& taunter);

    // 50; 80 with the Kitten; 100 with the Banner of Courage; 0 against a player who has the Bard.
    // The later rule wins.
    static int resistance(const CharacterObject& taunter, const CharacterObject& target, bool targetIsPlayer);

    struct Effect {
        bool ignored = false;
        bool bardTaunt = false;
        std::string splat;  // "Ignored", "Boom!", "Enraged!", "Scared!", "Fart!"
        int splatFrame = 1;
        Pose targetPose;
        int attackPower = 0;   // 1 or 2: the taunter attacks, not melee
        std::string message;   // the battle message of kinds 2 and 3
        int endTurnDelay = 0;  // ms; 0 when the attack ends the turn
    };
    // Draws 1..100 against the resistance; a taunt that takes writes the target's buff.
    static Effect effect(const CharacterObject& taunter, CharacterObject& target, bool targetIsPlayer, int kind);
};

}  // namespace gld
