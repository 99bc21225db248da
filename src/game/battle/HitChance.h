#pragma once

namespace gld {

class CharacterObject;

// The chance, from 5 to 100, that an attack of a power hits: the number the buttons show as
// "% hit" and the attack rolls against.
class HitChance {
public:
    HitChance() = delete;

    // Power 1 quick, 2 normal, 3 power; any other power has base 0 (the special blows).
    static int getAttackChance(const CharacterObject& attacker, const CharacterObject& target, int power,
                               bool unblockable = false);
    // Four hits in a row or more: every attack hits.
    static bool inBattleLust(const CharacterObject& record);
};

}  // namespace gld
