/*
 * Decides small questions of a fighter's turn from plain values and hands the answers back for the
 * caller to show. Counters such as the stall count and the parry streak belong to the caller and
 * are updated through references. Several results consume a random draw, so calling one an extra
 * time shifts the draws that follow.
 */
#include "game/battle/FighterTurn.h"

#include "game/battle/EffectsList.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Effects.h"

namespace gld {

using snippets::randomBetween;

bool FighterTurn::sleepsThisTurn(const CharacterObject& record) {
    return EffectsList::has(record, Effects::ASLEEP) && !record.hasEquippedItem("battle", SpecialItems::SILVER_CROSS);
}

bool FighterTurn::stallGuardFires(int& forceMoveCounter) {
    ++forceMoveCounter;
    // Calls 1 to 350 return false and call 351 fires, after which the count starts again from 0.
    if (forceMoveCounter <= 350) return false;
    forceMoveCounter = 0;
    return true;
}

int FighterTurn::facingSign(int currentSign, double x, double villainX) {
    // The 5-unit band on either side stops flickering when fighters overlap: at x 100 against 103
    // the old sign stays. A kept sign of 0 becomes 1.
    if (x < villainX - 5) return 1;
    if (x > villainX + 5) return -1;
    return currentSign < 0 ? -1 : 1;
}

FighterTurn::Defence FighterTurn::attackWasDefended(bool melee, int attackPower, int& targetParriesInARow,
                                                    bool targetIsPlayer) {
    Defence d;
    ++targetParriesInARow;
    // Equality, not a minimum, gives each award once per streak. The streak is not reset here.
    if (targetIsPlayer && targetParriesInARow == 5) d.achievements.push_back(Achievements::PARRY_FIVE_ATTACKS);
    if (targetIsPlayer && targetParriesInARow == 10) d.achievements.push_back(Achievements::PARRY_TEN_ATTACKS);
    d.missCloud = melee;
    d.splat = melee ? "Parry" : "Miss";
    d.targetPose = {"Defend" + std::to_string(attackPower), false, Eyes::LEFT, Mouth::SMIRK};
    d.sound = melee ? "defendSword_" + std::to_string(randomBetween(1, 4)) : "buttonClick2";
    return d;
}

std::string FighterTurn::deathSound(const std::string& prefix) {
    return "death" + prefix + "_" + std::to_string(randomBetween(1, 4));
}

std::string FighterTurn::surviveSound(const std::string& prefix) {
    return "rest" + prefix + "_" + std::to_string(randomBetween(1, 2));
}

double FighterTurn::battleMessageY(double stageHC) { return stageHC + 100 + randomBetween(-20, 60); }

std::string FighterTurn::arrowArrivalSound() { return "firework_" + std::to_string(randomBetween(1, 4)); }

}  // namespace gld
