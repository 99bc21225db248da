/*
 * Decides one attack from dice, the two records and the input, without showing anything or taking
 * stamina. The roll is adjusted or replaced in a fixed order, then reach, Battle Lust and the
 * chance settle the result, and a hit goes on to a critical sum. The order of the draws matters,
 * because another order would give other fights from the same random sequence.
 */
#include "game/battle/AttackRoll.h"

#include "game/battle/EffectsList.h"
#include "game/battle/HitChance.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Effects.h"

namespace gld {

using snippets::randomBetween;

// The test for 100 is an exact match, so a sum of 105 is severe (4) and not calamitous (5).
int AttackRoll::criticalPower(int power, int critSum) {
    if (critSum == 100) return 5;
    if (critSum >= 90) return 4;
    return power;
}

AttackRoll::Outcome AttackRoll::resolve(CharacterObject& attacker, CharacterObject& target, const Input& in) {
    Outcome o;
    ++target.totalAttacksAgainst;
    // An attack wakes a sleeper, as the Arabian Sands promise.
    EffectsList::clearEffect(target, SpecialItems::ARABIAN_SANDS, "battle");

    const bool attackerLucky = EffectsList::has(attacker, Effects::LUCKY);
    const bool targetLucky = EffectsList::has(target, Effects::LUCKY);
    int roll = randomBetween(1, 100);
    o.chance = HitChance::getAttackChance(attacker, target, in.attackPower, false);
    // Sound and movement are drawn even when a named animation replaces the movement, so the
    // choice of animation does not shift the later draws.
    o.swingSound = randomBetween(1, 5);
    o.moveNumber = randomBetween(1, 9);
    if (attackerLucky) roll += 20;
    if (targetLucky) roll -= 20;

    if (in.specialAnim.empty())
        o.movement = {"Attack" + std::to_string(o.moveNumber), false, Eyes::ANGRY, Mouth::NORMAL};
    else if (in.specialAnim != "None") o.movement = {in.specialAnim, false, Eyes::ANGRY, Mouth::NORMAL};

    // Later rules override earlier ones. Power 4 discards the lucky adjustment and sets 80, which
    // level 1 then turns into 110 for the player or 50 for the opponent, and the intro replaces
    // whatever stands.
    if (in.attackPower == 4) roll = 80;
    if (attacker.characterLevel == 1) {
        if (in.attackerIsPlayer) roll += 30;
        else roll -= 30;
    }
    if (in.playerIntro) roll = in.attackerIsPlayer ? 75 : 0;
    o.roll = roll;

    const bool lust = HitChance::inBattleLust(attacker);
    // Reach comes before Battle Lust, so lust cannot land a melee blow from too far away. Falling
    // short breaks the run of hits but is counted neither as a miss nor as a defence.
    if (in.melee && in.combatDistance > in.meleeRange) {
        o.result = Result::OutOfReach;
        attacker.hitsInARow = 0;
    } else if (roll < 100 - o.chance && !lust) {
        o.result = Result::Missed;
        attacker.hitsInARow = 0;
        ++attacker.totalMisses;
        ++target.totalAttacksDefended;
    } else {
        o.result = Result::Hit;
        ++attacker.totalHits;
        // A draw of 65 with a critical chance of 5, power 3 and an axe makes 65 + 5 + 10 + 20 =
        // 100, which is calamitous.
        int sum = randomBetween(1, 100) + attacker.critChance;
        if (in.attackPower == 3) sum += 10;
        if (attacker.equippedWeapon.value_or("") == "axe") sum += 20;
        if (attackerLucky) sum += 10;
        if (targetLucky) sum -= 10;
        // Fixed sums below 90 keep powers 1 and 4 as they are, whatever was drawn.
        if (in.attackPower == 1) sum = 0;
        if (in.attackPower == 4) sum = 50;
        o.critSum = sum;
        o.hitPower = criticalPower(in.attackPower, sum);
    }
    // The cost follows the power chosen, not the critical one: a melee attack of power 3 costs 6
    // even if it lands as 5.
    o.staminaCost = in.melee ? 2 * in.attackPower : in.attackPower;
    return o;
}

}  // namespace gld
