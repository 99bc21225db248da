/*
 * Works out an attack's hit chance in a fixed order: base and bonuses, then the limits, then
 * battle lust and rage, which act on the limited number.
 */
#include "game/battle/HitChance.h"

#include <algorithm>
#include <cmath>

#include "game/battle/EffectsList.h"
#include "game/characters/CharacterObject.h"
#include "game/tomes/Effects.h"

namespace gld {

bool HitChance::inBattleLust(const CharacterObject& record) { return record.hitsInARow >= 4; }

int HitChance::getAttackChance(const CharacterObject& attacker, const CharacterObject& target, int power,
                               bool unblockable) {
    int chance = power == 1 ? 80 : power == 2 ? 60 : power == 3 ? 40 : 0;
    if (EffectsList::has(attacker, Effects::LUCKY)) chance += 10;
    if (EffectsList::has(target, Effects::LUCKY)) chance -= 10;
    const double wits = 2.0 * (static_cast<double>(attacker.wits) - target.wits);
    chance += static_cast<int>(std::clamp(wits, -40.0, 40.0));
    // Powers 1, 2 and 3 stop at 87, 90 and 93; an unblockable attack skips this cap.
    if (!unblockable) chance = std::min(chance, 84 + 3 * power);
    chance = std::max(chance, 10);
    if (inBattleLust(attacker)) chance = 100;
    // Halving comes last and rounds up, so the floor of 10 becomes 5 and battle lust's 100 becomes
    // 50.
    if (EffectsList::has(attacker, Effects::ENRAGED)) chance = (chance + 1) / 2;
    return chance;
}

}  // namespace gld
