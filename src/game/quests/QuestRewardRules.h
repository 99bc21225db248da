#pragma once
#include <string>
#include <vector>

#include "game/tomes/tomeOfQuests.h"

namespace gld {

class CharacterObject;

// How a quest's outcome changes the knight, as plain functions over his record: the luck roll
// against his quest luck, the level-scaled gold and stars, the level firework, and one reward
// applied slot by slot in the order stat, gold, stars, follower, battle item, each applied slot
// giving one board (its frame, text and background). The dialogue shows what these decide.
class QuestRewardRules {
public:
    QuestRewardRules() = delete;

    // Board frames of the reward clip, one per kind of reward.
    static constexpr int kStrengthFrame = 1, kAgilityFrame = 2, kWitsFrame = 3, kVitalityFrame = 4, kCritFrame = 5,
                         kFireworkAvoidanceFrame = 6, kLuckFrame = 7, kGoldFrame = 8, kStarsFrame = 9, kItemFrame = 10,
                         kFollowerFrame = 11;
    static constexpr int kLevelFirework = 201;
    static constexpr int kLastFirework = 210;

    struct Board {
        int frame = 0;
        std::string text;
        bool good = true;
        int icon = 0;  // the item's or the follower's number on frames 10 and 11
        bool operator==(const Board&) const = default;
    };

    struct Result {
        std::vector<Board> boards;
        int newFollower = 0;  // a follower joined (none already in service)
        int newItem = 0;      // a battle item was put in the backpack
    };

    struct Roll {
        bool lucky = false;
        int nextChance = 0;
    };

    // A draw of 1 to 100 at most the quest luck succeeds; a success lowers the luck by 10 (not
    // below 10), a failure sets it to 80.
    static Roll questLuck(int questSuccessChance, int draw);
    // ⌈base × (1 + level × 2.5)⌉, and a loss halved again with ⌈ ⌉ (towards zero).
    static int scaledGold(int base, int level);
    // ⌈base × (1 + level × 0.05)⌉.
    static int scaledStars(int base, int level);
    // 201 + ⌊level × 0.25⌋, at most 210.
    static int levelFirework(int level);

    // Applies `reward` to the knight for a lucky or unlucky roll and recomputes his stats
    // (getCurrentStats(false)). A base stat's change draws randomBetween(2, 3) after a lucky roll
    // (its stored amount is not read); nothing else draws.
    static Result apply(const QuestReward& reward, bool lucky, CharacterObject& knight);
};

}  // namespace gld
