#pragma once
#include <array>
#include <string_view>

namespace gld {

// The battle skills a knight gains with his level. A record lists the ids of the skills it has
// in skillsArray; the fighter and the action buttons ask for a skill by these ids. They are saved
// with the record, so the texts are fixed.
class SkillNames {
public:
    static constexpr std::string_view ZEAL = "zeal";
    static constexpr std::string_view GRAPPLE = "grapple";
    static constexpr std::string_view PUSH_LUCK = "pushLuck";
    static constexpr std::string_view SWITCH_WEAPON = "switchWeapon";
    static constexpr std::string_view SMITE = "smite";
    static constexpr std::string_view TAUNT = "taunt";
    static constexpr std::string_view POINT_BLANK = "pointBlank";
    static constexpr std::string_view CLEAVE = "cleave";
    static constexpr std::string_view RAINMAKER = "rainmaker";
    static constexpr std::string_view DIRE_FART = "direfart";

    // Each skill with the level that unlocks it, in unlock order.
    struct Unlock {
        int level;
        std::string_view skill;
    };
    static constexpr std::array<Unlock, 10> byLevel{{
        {4, PUSH_LUCK},
        {6, TAUNT},
        {8, GRAPPLE},
        {9, DIRE_FART},
        {11, SWITCH_WEAPON},
        {12, SMITE},
        {16, RAINMAKER},
        {17, CLEAVE},
        {19, POINT_BLANK},
        {21, ZEAL},
    }};
};

}  // namespace gld
