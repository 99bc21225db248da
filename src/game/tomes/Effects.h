#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace gld {

// What an item, a battle skill or a quest can change on a knight. A stat id is spelled exactly
// like the int field of the character record it changes; a state id only lives as a row of a
// fighter's live effects, with its turns left. The ids also label the duel's effect icons and the
// quest results print the main stats as words, so the values are fixed lower-case words.
struct Effects {
    static constexpr std::string_view NONE = "none";

    // Stats: each is the name of the character record field it changes.
    static constexpr std::string_view STRENGTH = "strength";
    static constexpr std::string_view AGILITY = "agility";
    static constexpr std::string_view WITS = "wits";
    static constexpr std::string_view VITALITY = "vitality";
    static constexpr std::string_view CRIT_CHANCE = "critChance";
    static constexpr std::string_view FIREWORK_AVOIDANCE = "fireworkAvoidance";
    static constexpr std::string_view CURRENT_HEALTH = "currentHealth";
    static constexpr std::string_view MAX_HEALTH = "maxHealth";
    static constexpr std::string_view CURRENT_STAMINA = "currentStamina";
    static constexpr std::string_view MAX_STAMINA = "maxStamina";
    static constexpr std::string_view LUCK = "luck";

    // States: present or absent, with the turns they have left.
    static constexpr std::string_view LUCKY = "lucky";
    static constexpr std::string_view ENRAGED = "enraged";
    static constexpr std::string_view TERRIFIED = "terrified";
    static constexpr std::string_view ASLEEP = "asleep";
    static constexpr std::string_view GIANT = "giant";
    static constexpr std::string_view SHRINK = "shrink";
    static constexpr std::string_view CANNOT_MOVE = "cannot_move";
    static constexpr std::string_view CANNOT_JUMP = "cannot_jump";
    static constexpr std::string_view CHARGE_UP = "charge_up";

    static constexpr std::array<std::string_view, 11> statIds{
        STRENGTH,   AGILITY,         WITS,        VITALITY, CRIT_CHANCE, FIREWORK_AVOIDANCE, CURRENT_HEALTH,
        MAX_HEALTH, CURRENT_STAMINA, MAX_STAMINA, LUCK};
    static constexpr std::array<std::string_view, 9> stateIds{LUCKY,  ENRAGED,     TERRIFIED,   ASLEEP,   GIANT,
                                                              SHRINK, CANNOT_MOVE, CANNOT_JUMP, CHARGE_UP};

    static constexpr bool isStatId(std::string_view id) {
        return std::find(statIds.begin(), statIds.end(), id) != statIds.end();
    }
    static constexpr bool isStateId(std::string_view id) {
        return std::find(stateIds.begin(), stateIds.end(), id) != stateIds.end();
    }
};

}  // namespace gld
