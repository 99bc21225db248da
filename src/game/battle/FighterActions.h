#pragma once
#include <string>

#include "game/battle/Pose.h"

namespace gld {

class CharacterObject;

// What the fighter's own actions do on the records: the shove, the grapple, the Sacrifice, Cleave's
// backlash, the Smite charge, Push Luck, the Coup De Fart and the AI's weapon switch, each with its
// draws in order. Damage an action deals is handed back for the fighter to land (DamageLanding).
class FighterActions {
public:
    FighterActions() = delete;

    // A blow the fighter deals to itself or the opponent, landing through DamageLanding.
    struct Damage {
        int amount = 0;
        bool bypassArmour = false;
        int power = 3;
        std::string text;
    };

    // The shove's knock-back, 40 + 8 × strength, and the shover's stamina, the whole part of
    // 1.5 × vitality (gained).
    static double shovePower(const CharacterObject& shover);
    static int shoveStamina(const CharacterObject& shover);
    static constexpr int GRAPPLE_STAMINA = -6;

    // The Sacrifice needs a third of the armour: currentArmour at least 0.33 × maxArmour.
    static bool canSacrifice(const CharacterObject& record);
    // Its amount, 0.33 × maxArmour rounded up: the damage through armour (power 1, it cannot kill)
    // and the health given back at once (healed here). Its message is `sacrificeMessage`.
    static Damage sacrifice(CharacterObject& record);
    static std::string sacrificeMessage(const CharacterObject& record, int amount);

    // Cleave's backlash: 0.8 × maxHealth rounded up, bypassing armour, power 3, "Argh!".
    static Damage cleaveBacklash(const CharacterObject& cleaver);

    // The Smite charge: n = the charge's turns left (0, 1, 2) picks "ChargeUp" + (n + 1); the third
    // charging turn strikes (power 4, "Smite") and ends the charge, the others add the Smite buff.
    struct Smite {
        Pose pose;
        bool strikes = false;
    };
    static Smite chargeUp(CharacterObject& record);

    // Push Luck: one luck less (not below 0) and the Lucky buff.
    static void pushLuck(CharacterObject& record);

    // The Coup De Fart: the movement's random mouth, the fart sound 1..5, then 1..100 above 50
    // kills the opponent; otherwise the farter takes the whole part of 0.25 × maxHealth, bypassing
    // armour, power 2, "Fart backfires!".
    struct Fart {
        Pose pose;
        int sound = 1;  // "fart" + this
        bool kills = false;
        Damage backfire;
    };
    static Fart direFart(const CharacterObject& farter);

    // The weapon switch on the record (the figure base's switchWeapon, steps 1 to 4 without the
    // re-skinning): "backup" takes the kept weapon back; otherwise the weapon in hand becomes the
    // backup unless it is the lance, and the record takes the kind with its own number and
    // enchantment (the lance's none); then the stats are recomputed.
    static void switchWeapon(CharacterObject& record, const std::string& wType);
};

}  // namespace gld
