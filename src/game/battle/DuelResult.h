#pragma once
#include <array>
#include <string>
#include <string_view>

namespace gld {

// How a decided duel reads: the stars of a win and their sentence, the heading, the sentence and
// the cause of death of each outcome, the sixteen epitaphs, and the next screen. Plain values in,
// plain values out; the duel screen gathers the facts and applies the changes.
class DuelResult {
public:
    DuelResult() = delete;

    static constexpr std::string_view kDefaultCauseOfDeath =
        "has died from grievous wounds suffered during the battle.";

    struct Texts {
        std::string heading;
        std::string sentence;
        std::string causeOfDeath;  // empty: the default stays
    };

    // The stars of an ordinary win, in their order of rules.
    static int winStars(int totalTurns, bool playerBled, bool playerArmourBled, bool achievementEarned,
                        bool battleLust);
    // The sentence for the final count (it may name another reason than the one that gave it).
    static std::string starsText(int stars, bool battleLust, int totalTurns, bool achievementEarned);
    static std::string finalStarsText(int stars);

    static Texts winTexts(const std::string& name, bool opponentFell, bool anvil, bool deathMatch);
    // The final's heading and sentence for a won tournament.
    static Texts finalWinTexts(const std::string& tournamentName, const std::string& name);
    // A defeat; `epitaph` closes the cause of a death in a duel to the death.
    static Texts lossTexts(const std::string& name, bool playerFell, bool deathMatch, bool tournament, bool final,
                           int streakBefore, const std::string& epitaph);

    static const std::array<std::string_view, 16>& epitaphs();

    // Where endDuel sends the knight, by the first matching row.
    enum class Route { Intro, ScrollUsed, LevelUp, Tournament, Town, Graveyard, TownAfterDefeat };
    static Route route(bool intro, bool usedScroll, bool alive, bool readyToLevelUp, bool tournament, bool deathMatch);
    static std::string_view screenOf(Route r);
};

}  // namespace gld
