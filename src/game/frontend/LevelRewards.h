#pragma once
#include <string>
#include <string_view>

namespace gld {

class CharacterObject;

// What each new level brings, one row a level from 1 (the knighting) to 50: the reward panel's
// frame, heading and sub-text, what is granted and which screen of the promotion chain follows
// "Next". The promotion screen shows and grants a row; nothing else decides a level's reward.
class LevelRewards {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 50;

    // The counts a row's texts and grants start from (the record's, before the grant).
    struct Counts {
        int maxBattleEquippedSlots = 1;
        int maxEntourageEquippedSlots = 1;
        int maxArenas = 2;
    };

    struct Row {
        int level = kFirstLevel;  // the level the row belongs to (after clamping to 1..50)
        int frame = 5;            // RewardMC's frame
        std::string heading;
        std::string subText;
        std::string_view icon;  // frame 1: the button name whose frame the icon shows
        int gold = 0;
        int stars = 0;
        int battleSlots = 0;     // added to maxBattleEquippedSlots
        int entourageSlots = 0;  // added to maxEntourageEquippedSlots
        int newArena = 0;        // the arena this level opens (maxArenas + 1), 0 for none
        bool gifts = false;      // the knighting: the King's three gifts follow
        bool addNickname = false;
        bool upgradeHorse = false;
        std::string_view nextScreen;  // where "Next" (or a gift) leads
    };

    // The row of a level; a level outside 1..50 gets the nearest bound's row, traced.
    static Row rowFor(int level, const Counts& counts);
    static Row rowFor(const CharacterObject& knight);
    static Counts countsOf(const CharacterObject& knight);

    // Grants a row to the record: gold and stars (floated, with their achievements), the slots
    // and the new arena. The skills follow from the level through the record's own rule.
    static void grant(const Row& row, CharacterObject& knight);

    static int clampLevel(int level);

    // Draws the stable's stock anew and gives the knight a copy of its first horse (the King's
    // gift, and a steed-to-be for a knight who reaches the steed's level with no horse record).
    // False, traced, when the stable has none.
    static bool giveFirstStableHorse(CharacterObject& knight);
};

}  // namespace gld
