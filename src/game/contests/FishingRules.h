#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/tomes/Achievements.h"

namespace gld {

class CharacterObject;

// What one visit to the lake remembers: it lives as long as the fishing screen, so coming back
// to the lake starts it afresh.
struct FishingVisit {
    bool poisoned = false;
    int overeaten = 0;
    bool rainbowEel = false;
    int fishCaughtInARow = 0;
    int fishNotCaughtInARow = 0;
};

// The outcome of one cast, as the screen shows it.
struct FishingOutcome {
    bool caught = false;
    bool fallenStar = false;
    bool rainbowEel = false;
    int hungerResponse = 0;
    int fishType = -1;
    int fishSize = 0;
    std::string heading;
    std::string body;
    std::vector<std::string> sounds;  // in the order they play
    std::string animation = "CaughtFish";
    int eyes = 0;
    int mouth = 0;
    double speedTarget = -1;  // the figure's new speed target; below 0 when it stays
    int fishFrame = 0;        // FishMC frame of the catch's picture; 0 for a miss
    double fishScale = 0;
};

// The lake's outcome chain after the luck test, drawn in the game's order: the preparation or
// musing (1 to 6), then on a catch the fallen star (1 to 10), the poison (1 to 20), the fish kind
// (0 to 17) and, unless a star, the rainbow eel (1 to 100); on a miss the sigh's variant (1 to 2).
// It writes the knight's record (hunger, totals, stars, stats) and hands each achievement to
// `award` at the moment the chain reaches it.
class FishingRules {
public:
    using Award = std::function<void(const Achievements::Entry&)>;

    static constexpr int kNeededRoll = 4;
    static constexpr int kNeededRollWithBear = 2;
    static constexpr int kStarDraw = 10;
    static constexpr int kPoisonDraw = 20;
    static constexpr int kEelDraw = 100;
    static constexpr int kFallenStars = 5;

    static FishingOutcome resolve(FishingVisit& visit, CharacterObject& knight, int die, bool success,
                                  const Award& award);

    // The six ways a caught fish is eaten, and the six musings over an empty line (1 to 6; ""
    // out of range).
    static const std::string& preparation(int hungerResponse);
    static const std::string& musing(int hungerResponse);

    // The three causes of death at the lake, in the graveyard's words after the knight's name.
    static const std::string kPoisonDeath;
    static const std::string kStarvationDeath;
    static const std::string kGluttonyDeath;
    static const std::string kBearMessage;
    static const std::string kCastHeading;
};

}  // namespace gld
