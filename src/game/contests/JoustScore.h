#pragma once
#include <string>
#include <vector>

#include "game/tomes/Achievements.h"

namespace gld {

// The joust's words and sums: the banner after each tilt of a free joust, the result after the
// third, and what a joust does to the knight's joust counters and achievements.
class JoustScore {
public:
    struct Banner {
        std::string gold;    // "You lead", "You trail ", "Both tied", "You win", "You lose"
        std::string silver;  // the leader's points first: "3-1"
    };
    // After a tilt; `lastTilt` after the third.
    static Banner banner(int heroPoints, int villainPoints, bool lastTilt);

    struct Result {
        std::string heading;
        std::string subheading;
        int gold = 0;               // what the player's gold changes by (negative: taken)
        std::string riderMovement;  // the player's rider's tilt result, "" for a draw
        bool riderWon = false;
    };
    // After the third tilt of a free joust: H, V, the opponent's name and the player's level.
    static Result result(int heroPoints, int villainPoints, const std::string& villainName, int level);

    struct Counters {
        int totalWon = 0;
        int winStreak = 0;
        int totalLost = 0;
        int loseStreak = 0;
    };
    // Counts one joust (a free joust after its third tilt, a pass on its single tilt) and returns
    // the achievements it reaches, in the order they are awarded. `victory`: not lost; `trueVictory`:
    // won outright. A draw resets only the losing streak.
    static std::vector<Achievements::Entry> count(Counters& c, bool victory, bool trueVictory);
};

}  // namespace gld
