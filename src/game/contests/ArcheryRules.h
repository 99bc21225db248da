#pragma once
#include <functional>
#include <string>
#include <utility>

#include "game/tomes/Achievements.h"

namespace gld {

class CharacterObject;

// One arrow in flight, in the terrain layer's units; speeds in units a display frame.
struct ArrowFlight {
    double x = 0, y = 0, vx = 0, vy = 0;
    int life = 0;
    bool disabled = false;
};

// A shot's pull: from the shooter towards where the arrow goes, its length setting the speed.
struct ArcheryPull {
    double dx = 0, dy = 0;
};

// The heading and text of the duel's result, and the stars that change hands (negative: lost).
struct ArcheryResult {
    std::string heading;
    std::string text;
    int stars = 0;
};

// The archery duel's numbers and words, as plain functions: the stake, the opponent's aim, the
// launch and one frame of flight, the distances in metres, the round captions and the result.
class ArcheryRules {
public:
    using Award = std::function<void(const Achievements::Entry&)>;

    static constexpr double kGravity = 0.2;
    static constexpr double kMetresPerUnit = 0.015;
    static constexpr double kAppleRadius = 20;
    static constexpr double kFloorY = 1000;
    static constexpr double kLaunchAbove = 40;
    static constexpr double kNoArrow = 10000;
    static constexpr int kArrows = 3;

    // 1 + floor(level × 0.5) stars.
    static int stake(int playerLevel);
    // Units to metres, one decimal, halves up.
    static double metres(double units);
    // The shortest text of a number: 12.3, 12, 0.3.
    static std::string numberText(double value);

    // The opponent's pull with `arrowsLeft` arrows before this shot (3, 2, 1): the angle draw
    // (bounds given reversed, 23 to 44 degrees), then the length jitter of ±arrowsLeft.
    static ArcheryPull opponentAim(double appleX, double opponentX, int arrowsLeft);
    // The arrow leaving at (x, y) with that pull: 5 units a frame plus 1 for every 16 of length.
    static ArrowFlight launch(const ArcheryPull& pull, double x, double y);
    // One frame: gravity, age, then the move.
    static void step(ArrowFlight& arrow);
    // The image's turn for its velocity (a leftward arrow's image is mirrored).
    static double rotation(double vx, double vy);

    // The round caption: gold "First round" / "Second round" / "Final round", silver "Hit the
    // Apple!" in the first round, else whether the player is winning.
    static std::pair<std::string, std::string> roundCaption(int round, double heroBest, double villainBest);

    // Who wins when the last turn is over: the nearer best distance, a tie going to the player;
    // after a bullseye, the side whose arrow hit the apple (rounded to one decimal, a hit may tie
    // with an arrow that missed).
    enum class Hit { None, Hero, Villain };
    static bool victory(double heroBest, double villainBest, Hit bullseye);

    // The result's words and stars; `victory` as the turn change decided it.
    static ArcheryResult result(bool victory, bool bullseye, double heroBest, double villainBest,
                                const std::string& villainName, int playerLevel);
    // The five counters of the player's record after the duel, with their achievements.
    static void tally(CharacterObject& player, bool victory, bool bullseye, const Award& award);

    // The score strip's lines for a side's best distance.
    static std::string heroClosestText(double metres);
    static std::string villainClosestText(double metres);
};

}  // namespace gld
