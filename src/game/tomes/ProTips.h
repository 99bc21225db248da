#pragma once

namespace gld {

// The squire's advice tips by id. A tip above 0 is shown at most once for a knight (the id is
// kept in the record's proTips list); REPEATABLE tips are shown every time. Each caller gives
// its tip's text, picture, duration and pointer position along with the id.
struct ProTips {
    static constexpr int REPEATABLE = 0;
    static constexpr int INTRO_WARNING = 1;
    static constexpr int NEED_A_WEAPON = 2;
    static constexpr int CLICK_TO_MOVE_FORWARD = 3;
    static constexpr int CLICK_TO_ATTACK = 4;
    static constexpr int MORE_ABOUT_BATTLE = 5;
    static constexpr int TRY_A_BATTLE = 6;
    static constexpr int YOU_ARE_HUNGRY = 7;
    static constexpr int YOU_ARE_TIRED = 8;
    static constexpr int ENTER_TOURNAMENT = 9;
    static constexpr int BUY_A_HORSE = 10;
    static constexpr int ABOUT_MOVING_ENTOURAGE = 11;
    static constexpr int ABOUT_EQUIPMENT_SCREEN = 12;
    static constexpr int ABOUT_BATTLE_INV_SCREEN = 13;
    static constexpr int ABOUT_ARCHERY = 14;
    static constexpr int ABOUT_JOUSTING = 15;
    static constexpr int ABOUT_REPAIR_ARMOUR = 16;
    static constexpr int ABOUT_STAMINA = 17;
    static constexpr int WON_PART_1 = 18;
    static constexpr int ABOUT_JOUSTING_2 = 19;
    static constexpr int START_DUELING = 20;
    static constexpr int KEEP_DUELING = 21;
    static constexpr int NEARLY_THERE_DUELING = 22;
};

}  // namespace gld
