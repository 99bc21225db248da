#pragma once
#include <string>
#include <vector>

#include "game/battle/Pose.h"
#include "game/tomes/Achievements.h"

namespace gld {

class CharacterObject;

// Damage landing on a fighter (`doTakeDamage`, 330 ms after `takeDamage`), on the records, with its
// draws in order: the armour pieces the record's own takeDamage picks, then the hurt sound's
// variant (1..14 below power 3, 15..17 from it) and the Kitten's 1..3, or the armour sound's 1..3;
// for a dead player the Grail Zuvuze Ring's 1..100, then the Silver Stag's 1..100, each only when
// he has it and is still dead. The fighter shows the outcome; the knock-back and the death fall are
// its moves.
class DamageLanding {
public:
    DamageLanding() = delete;

    struct Input {
        int amount = 0;
        bool bypassArmour = false;
        int attackPower = 3;
        std::string extraString;
        bool selfIsPlayer = false;
        // The fighter's own mark: this damage is its Sacrifice.
        bool usingZeal = false;
    };

    enum class Fate { Lives, SacrificeSpared, Revived, Dies };

    struct Outcome {
        bool battleLustHitSound = false;  // the other fighter is in Battle Lust
        bool fadeBattleLust = false;      // this fighter was
        int amount = 0;                   // after the terrified halving, at least 1
        bool bleeding = false;
        int power = 3;         // 2 when the armour took it all: the splat's frame
        std::string sound;     // "hurtA_4", "hurtCat_2", "armour3"
        int miniTextKind = 2;  // 2 health, 3 armour; the amount shown is -amount
        bool setPlayerBled = false;
        bool setPlayerArmourBled = false;
        bool rainbowSparks = false;  // power 3 on health
        std::string enchantment;     // the other fighter's: "none", "fire", "ice"
        Fate fate = Fate::Lives;
        std::string reviveMessage;
        int reviveTexture = 0;  // JELLYFISH texture: 21 ring, 37 stag
        int reviveHeal = 0;     // already healed
        std::vector<Achievements::Entry> achievements;
        double knockBack = 0;  // 0: none
    };

    // `self` takes the damage; `other` is its opponent. Resets the streaks and parries of `self`
    // (parriesInARow is the fighter's, handed in) and removes its Smite charge.
    static Outcome land(CharacterObject& self, const CharacterObject& other, int& parriesInARow, const Input& in);

    // 100 + the amount as a percentage of the maximum health rounded up, at most 200; a maximum
    // of 0 gives the most.
    static double knockBackDistance(int amount, int maxHealth);
};

}  // namespace gld
