#pragma once
#include <string>
#include <vector>

#include "game/battle/Pose.h"
#include "game/tomes/Achievements.h"

namespace gld {

class CharacterObject;

// The turn cycle's rules that need no figure: sleep at the start of a turn, the opponent's stall
// guard, facing, the parry, and the small draws of the fighter's show (the death and rest sounds,
// the battle message's height), each drawn where the fighter's step draws it.
class FighterTurn {
public:
    FighterTurn() = delete;

    // Asleep (the "asleep" effect has turns left) and not wearing the Silver Cross: the turn is a rest.
    static bool sleepsThisTurn(const CharacterObject& record);

    // The opponent's stall guard, once a frame of its own turn while its record lives: true when
    // the counter passes 350 (it returns to 0 and the fighter rests).
    static bool stallGuardFires(int& forceMoveCounter);

    // The horizontal scale's sign for this frame: right (+1) more than 5 units left of the
    // opponent, left (−1) more than 5 units right of him, else the sign kept.
    static int facingSign(int currentSign, double x, double villainX);

    // The parry or miss on the target (`attackWasDefended`): its streak of parries grows (the
    // player earns PARRY_FIVE_ATTACKS at 5 and PARRY_TEN_ATTACKS at 10); a melee miss sounds
    // "defendSword_" + a draw of 1..4, a ranged one "buttonClick2".
    struct Defence {
        bool missCloud = false;  // a melee miss's drawn effect
        std::string splat;       // "Parry" or "Miss", frame 1
        Pose targetPose;         // "Defend" + the power
        std::string sound;
        std::vector<Achievements::Entry> achievements;
        int endTurnDelay = 250;
    };
    static Defence attackWasDefended(bool melee, int attackPower, int& targetParriesInARow, bool targetIsPlayer);

    // "death" + prefix + "_" + a draw of 1..4.
    static std::string deathSound(const std::string& prefix);
    // "rest" + prefix + "_" + a draw of 1..2, when a fighter keeps its footing at the edge.
    static std::string surviveSound(const std::string& prefix);
    // The battle message's height: stageHC + 100 + a draw of −20..60.
    static double battleMessageY(double stageHC);
    // An arrow's arrival: "firework_" + a draw of 1..4.
    static std::string arrowArrivalSound();
};

}  // namespace gld
