#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/battle/Pose.h"
#include "game/tomes/Achievements.h"

namespace gld {

class CharacterObject;

// A hit's damage and what the hit does on the records (`attackSuccessful`), with its draws in
// order: the hit sound 1..3, the Vampire's 1..100 (only for a player who has him), the target's
// "Hurt" movement 1..3 and, at power 2, its random eyes. The fighter shows the outcome and lands
// the damage on the target (DamageLanding) with `landAmount`, `landBypassArmour`, `landPower`.
class HitDamage {
public:
    HitDamage() = delete;

    struct Chain {
        int damage = 0;
        std::string text;            // "Severe Hit", "Calamitous Hit", "feeble hit", "weak hit" or ""
        std::string fatigueMessage;  // the player's "You are exhausted." / "You are tired."
    };
    // The record's `damage` through the power, weapon and fatigue factors; each product is cut to
    // a whole number at once.
    static Chain chain(const CharacterObject& attacker, const CharacterObject& target, int power,
                       bool attackerIsPlayer);

    struct Outcome {
        Chain chain;
        bool battleLustStarts = false;  // the streak reached exactly 4
        std::vector<Achievements::Entry> achievements;
        std::string hitSound;  // "hitSword_2"
        bool vampireHeals = false;
        int vampireHeal = 0;  // already healed on the attacker's record
        Pose targetPose;      // "Hurt" + 1..3
        int landAmount = 0;
        bool landBypassArmour = false;
        int landPower = 3;
    };
    // `say` shows a battle message where the hit's steps show it (the fatigue's, the Vampire's),
    // so the message's own draw of its height falls between the hit's draws as written.
    using Say = std::function<void(const std::string& message)>;
    static Outcome resolve(CharacterObject& attacker, CharacterObject& target, int power, bool attackerIsPlayer,
                           const Say& say = {});
};

}  // namespace gld
