/*
 * Settles one blow on the struck fighter's record and returns an Outcome for the screen to show.
 * land first applies the damage and clears streaks and Smite, then decides his fate, leaving early
 * when he dies, is revived or the damage was his own Sacrifice. Only one who plainly lives on
 * reaches the survival achievements and the knock-back.
 */
#include "game/battle/DamageLanding.h"

#include "game/battle/AchievementSteps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/battle/EffectsList.h"
#include "game/battle/HitChance.h"
#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Effects.h"
#include "game/tomes/Entourage.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

double DamageLanding::knockBackDistance(int amount, int maxHealth) {
    if (maxHealth <= 0) return 200;
    // The 100.0 makes this a floating-point division, so the fraction is there to round up: 31
    // damage of 200 is 15.5 %, taken as 16, which gives 116.
    return std::min(200.0, 100.0 + std::ceil(100.0 * amount / maxHealth));
}

DamageLanding::Outcome DamageLanding::land(CharacterObject& self, const CharacterObject& other, int& parriesInARow,
                                           const Input& in) {
    using A = Achievements;
    Outcome o;
    o.battleLustHitSound = HitChance::inBattleLust(other);
    parriesInARow = 0;
    // Read before the streak is cleared and the damage lands, so it tells the state in which the
    // blow found him.
    o.fadeBattleLust = HitChance::inBattleLust(self);
    self.hitsInARow = 0;

    int amount = in.amount;
    if (EffectsList::has(other, Effects::TERRIFIED)) amount = static_cast<int>(std::ceil(amount / 2.0));
    // Comes after the halving, which turns 7 into 4; a blow of 0 still costs 1.
    amount = std::max(amount, 1);
    o.amount = amount;

    o.bleeding = self.takeDamage(amount, in.bypassArmour);
    o.power = in.attackPower;
    const std::string prefix = in.selfIsPlayer ? "A" : "B";
    if (o.bleeding) {
        // Drawn even when the Kitten's sound replaces it, so the sequence of random draws does not
        // depend on her for this step.
        const int variant = in.attackPower < 3 ? randomBetween(1, 14) : randomBetween(15, 17);
        if (in.selfIsPlayer && self.hasEquippedItem("entourage", Entourage::KITTEN))
            o.sound = "hurtCat_" + std::to_string(randomBetween(1, 3));
        else o.sound = "hurt" + prefix + "_" + std::to_string(variant);
        o.miniTextKind = 2;
        o.setPlayerBled = o.setPlayerArmourBled = in.selfIsPlayer;
        o.rainbowSparks = in.attackPower == 3;
        o.enchantment = other.weaponEnchanted;
    } else {
        o.sound = "armour" + std::to_string(randomBetween(1, 3));
        // Also keeps a power 3 blow that the armour stopped under the knock-back's threshold at
        // the end.
        o.power = 2;
        o.miniTextKind = 3;
        o.setPlayerArmourBled = in.selfIsPlayer;
    }
    EffectsList::removeSmite(self);

    if (in.usingZeal) {
        // The damage may have cleared this flag; it is set back, but no health is given back here.
        self.isAlive = true;
        o.fate = Fate::SacrificeSpared;
        return o;
    }
    if (!self.isAlive) {
        o.fate = Fate::Dies;
        if (in.selfIsPlayer) {
            // 90 to 100 is 11 of the 100 values; the Stag's 80 to 100 is 21. The Stag is asked
            // only if the ring did not save him.
            if (self.hasEquippedItem("battle", SpecialItems::GRAIL_ZUVUZE_RING) && randomBetween(1, 100) >= 90) {
                o.fate = Fate::Revived;
                o.reviveMessage = "The Grail Zuvuze Ring returns you to life!";
                o.reviveTexture = 21;
            } else if (self.hasEquippedItem("entourage", Entourage::SILVER_STAG) && randomBetween(1, 100) >= 80) {
                o.fate = Fate::Revived;
                o.reviveMessage = "The Silver Stag returns you to life!";
                o.reviveTexture = 37;
            }
        }
        if (o.fate == Fate::Revived) {
            self.isAlive = true;
            // A quarter of the maximum with the fraction dropped: 130 gives 32.
            o.reviveHeal = toInt32(std::trunc(0.25 * self.maxHealth));
            self.heal(o.reviveHeal);
        }
        return o;
    }
    if (in.selfIsPlayer) {
        static const AchievementSteps::Table<5> kSurvived{{{50, A::SURVIVE_HIT_OF_50_POINTS_DAMAGE},
                                                           {100, A::SURVIVE_HIT_OF_100_POINTS_DAMAGE},
                                                           {250, A::SURVIVE_HIT_OF_250_POINTS_DAMAGE},
                                                           {500, A::SURVIVE_HIT_OF_500_POINTS_DAMAGE},
                                                           {1000, A::SURVIVE_HIT_OF_1000_POINTS_DAMAGE}}};
        o.achievements = AchievementSteps::reached(amount, kSurvived);
    }
    if (o.power >= 3) o.knockBack = knockBackDistance(amount, self.maxHealth);
    return o;
}

}  // namespace gld
