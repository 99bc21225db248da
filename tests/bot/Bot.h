#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "BotSession.h"

namespace gld::bot {

// The bot: a policy per screen plays a new knight on, decision by decision, until the goal's
// expectation holds, the game ends, or it is stuck (the same screen and buttons for too many
// decisions, or one screen for too long in game time). Its chance (names, looks, which of two
// equal choices) comes from its own seed, apart from the game's.
class Bot {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::string goal = "expect-screen WinGameMenu";  // an expectation line
        std::uint64_t maxDecisions = 200000;
        int maxSameState = 400;                // decisions with nothing changing
        double maxMinutesOnAScreen = 30;       // game time on one screen
        double maxGameHours = 24 * 40;         // game time in all (forty days) before the run counts as stuck
        std::filesystem::path outDir = "bot-out";
    };
    enum class Outcome { Reached, Stuck, Failed, Ended };

    explicit Bot(Options options);
    Outcome play();
    const std::string& why() const { return why_; }
    BotSession& session() { return session_; }
    std::mt19937_64& chance() { return chance_; }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(chance_); }

    // Helpers the policies use: each is input or a read, never a store or a navigation by name.
    bool tap(const std::string& button);       // taps it when a tap can reach it
    bool tapFirst(std::initializer_list<const char*> buttons);
    void waitMs(int ms);
    bool dismissOverlays();                    // a tip, a got-item card, a decision, a luck test
    std::string knightName() const { return name_; }
    // A policy's own count of something it did (tries at a shop this visit, ...).
    int& note(const std::string& key) { return notes_[key]; }

    // Writes the replay (and a picture of the stage when stuck); returns the replay's path.
    std::filesystem::path writeReplay(bool withShot);

private:
    Options options_;
    BotSession session_;
    std::mt19937_64 chance_;
    std::string name_;
    std::string why_;
    std::map<std::string, int> notes_;
};

}  // namespace gld::bot
