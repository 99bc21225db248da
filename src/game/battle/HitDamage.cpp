/*
 * Turns one successful attack into a damage number and a description of its effects. The damage
 * comes from a chain of factors that changes nothing, while resolving the hit also updates the
 * attacker's streak, weapon, best hits and health. The target's record is only read here: the
 * damage is handed back for the caller to land. Random draws are taken in a fixed order, so moving
 * a step that draws changes the outcome of a seeded duel.
 */
#include "game/battle/HitDamage.h"

#include "game/battle/AchievementSteps.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

namespace {

// Cutting after each factor makes their order matter: 45 at power 3 gives 67, not 67.5, and a
// sword on a target without armour then makes it 83.
int times(int v, double f) { return toInt32(std::trunc(v * f)); }

}  // namespace

HitDamage::Chain HitDamage::chain(const CharacterObject& attacker, const CharacterObject& target, int power,
                                  bool attackerIsPlayer) {
    Chain c;
    int d = attacker.damage;
    switch (power) {
        case 1: d = times(d, 0.5); break;
        case 2: break;
        case 3: d = times(d, 1.5); break;
        case 4:
            d = times(d, 2);
            c.text = "Severe Hit";
            break;
        case 5:
            d = times(d, 3);
            c.text = "Calamitous Hit";
            break;
        default: break;
    }
    const std::string weapon = attacker.equippedWeapon.value_or("");
    if (weapon == "sword" && target.currentArmour == 0) d = times(d, 1.25);
    // An ice club is raised three times against armour, the last time by the general ice factor
    // below: 100 becomes 125, then 218, then 272.
    if (weapon == "club" && target.currentArmour > 0) {
        d = times(d, 1.25);
        d = times(d, attacker.weaponEnchanted == "ice" ? 1.75 : 1.25);
    }
    if (attacker.weaponEnchanted == "fire") d = times(d, 1.25);
    if (attacker.weaponEnchanted == "ice") d = times(d, 1.25);

    const double stamina = attacker.currentStamina, max = attacker.maxStamina;
    // Both limits include their edge: with a maximum of 100, stamina 10 is feeble, 11 to 25 is
    // weak and 26 has no penalty. The tired texts replace "Severe Hit" or "Calamitous Hit", though
    // the power's factor stays in the damage.
    if (stamina * 10 <= max) {
        d = times(d, 0.3);
        c.text = "feeble hit";
        if (attackerIsPlayer) c.fatigueMessage = "You are exhausted.";
    } else if (stamina * 4 <= max) {
        d = times(d, 0.6);
        c.text = "weak hit";
        if (attackerIsPlayer) c.fatigueMessage = "You are tired.";
    }
    c.damage = d;
    return c;
}

HitDamage::Outcome HitDamage::resolve(CharacterObject& attacker, CharacterObject& target, int power,
                                      bool attackerIsPlayer, const Say& say) {
    using A = Achievements;
    Outcome o;
    // The streak grows only for a player above level 1 without the Ivory Horse. The tests for
    // exactly 4 and 10 make each event happen once as the streak climbs, so a fifth hit does not
    // start battle lust again.
    if (attackerIsPlayer && attacker.characterLevel > 1 &&
        !attacker.hasEquippedItem("battle", SpecialItems::IVORY_HORSE)) {
        attacker.hitsInARow = toInt32(attacker.hitsInARow + 1.0);
        if (attacker.hitsInARow == 4) o.battleLustStarts = true;
        if (attacker.hitsInARow == 10) o.achievements.push_back(A::HIT_10_TIMES_IN_A_ROW);
    }
    // A record without a weapon in hand fights with the club from its first hit.
    if (!attacker.equippedWeapon || attacker.equippedWeapon->empty()) attacker.equippedWeapon = "club";
    // The weapon must be filled in by now, because it is dereferenced here and the damage chain
    // reads it for the club's bonus.
    o.hitSound = "hit" + snippets::firstToUpper(*attacker.equippedWeapon) + "_" + std::to_string(randomBetween(1, 3));

    o.chain = chain(attacker, target, power, attackerIsPlayer);
    const int d = o.chain.damage;
    if (say && !o.chain.fatigueMessage.empty()) say(o.chain.fatigueMessage);
    if (attackerIsPlayer) {
        if (attacker.equippedWeapon == "bow") {
            // Bow hits and all other hits keep separate records.
            if (d >= attacker.biggestHitRanged) attacker.biggestHitRanged = d;
        } else if (d >= attacker.biggestHitMelee) {
            attacker.biggestHitMelee = d;
        }
        static const AchievementSteps::Table<5> kHits{{{50, A::HIT_FOR_50_POINTS_DAMAGE},
                                                       {100, A::HIT_FOR_100_POINTS_DAMAGE},
                                                       {250, A::HIT_FOR_250_POINTS_DAMAGE},
                                                       {500, A::HIT_FOR_500_POINTS_DAMAGE},
                                                       {1000, A::HIT_FOR_1000_POINTS_DAMAGE}}};
        for (const auto& e : AchievementSteps::reached(d, kHits)) o.achievements.push_back(e);
        // The draw is made only when the Vampire is there, so a player without him uses one draw
        // fewer. Rolls of 95 to 100 heal, six in a hundred, and with 250 maximum health the heal
        // is 50.
        if (attacker.hasEquippedItem("entourage", Entourage::VAMPIRE) && randomBetween(1, 100) >= 95) {
            o.vampireHeals = true;
            o.vampireHeal = toInt32(std::trunc(0.2 * attacker.maxHealth));
            attacker.heal(o.vampireHeal);
            if (say) say("The Vampire restores 20% of your health!");
        }
    }

    // This draw must stay ahead of the random eye taken at power 2.
    const std::string hurt = "Hurt" + std::to_string(randomBetween(1, 3));
    if (power == 1) o.targetPose = {hurt, false, Eyes::SAD, Mouth::FROWN};
    else if (power == 2) o.targetPose = {hurt, false, Eyes::getRandomEye(), Mouth::PAIN};
    else o.targetPose = {hurt, false, Eyes::PAIN, Mouth::PAIN};

    o.landAmount = d;
    o.landBypassArmour = power >= 4;
    // Powers 1 to 3 all land as 3 and meet armour; 4 and 5 keep their own number and bypass it.
    o.landPower = power >= 4 ? power : 3;
    return o;
}

}  // namespace gld
