#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BotSession.h"

namespace gld::bot {

// The bot in one run of the game: a policy per screen plays the knight on, decision by decision,
// until the goal's expectation holds, the game ends, the run's restart is due (the knight saved
// in town, for the next run to load), or it is stuck (the same screen and buttons for too many
// decisions, or one screen for too long in game time or game days). Its chance (names, looks,
// which of two equal choices) comes from its own seed, apart from the game's.
class Bot {
public:
    struct Options {
        std::uint64_t seed = 1;      // the bot's own chance
        std::uint64_t gameSeed = 1;  // the game's (`--seed`)
        // Expectation lines joined by " && ", all of which must hold; stages of them joined by
        // " then ", reached in that order ("A then B": B holding once A has held).
        std::string goal = "expect myCharacterObject.wonGamePart1 == true then expect-screen MainMenu";
        std::size_t goalStage = 0;  // the stages already reached (by an earlier run)
        std::uint64_t maxDecisions = 2000000;
        int maxSameState = 400;           // decisions with nothing changing
        double maxMinutesOnAScreen = 30;  // game time on one screen (the virtual clock)
        double maxDaysOnAScreen = 3;      // game days on one screen
        double maxGameDays = 2000;        // game days in all before the run counts as stuck
        bool reload = false;              // load the stored knight from the title instead of making one
        double restartAtDay = -1;         // from this game day on, save in town and end the run (< 0: never)
        std::filesystem::path dataDir;    // the game's data folder (empty: a fresh one)
        std::filesystem::path replayFile = "bot-out/bot.txt";
        std::filesystem::path shotFile;  // a picture of the stage when stuck (empty: none)
    };
    enum class Outcome { Reached, Stuck, Failed, Ended, Restart };

    explicit Bot(Options options);
    Outcome play();
    const std::string& why() const { return why_; }
    std::size_t goalStage() const { return goalStage_; }
    // The career's figures: fields of the knight's record, as last read while he was in the game
    // (read at every change of screen, since the final victory leaves the title with no knight).
    static const std::vector<std::string>& figureFields();
    std::map<std::string, std::string> figures();
    BotSession& session() { return session_; }
    std::mt19937_64& chance() { return chance_; }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(chance_); }

    // Helpers the policies use: each is input or a read, never a store or a navigation by name.
    bool tap(const std::string& button);  // taps it when a tap can reach it
    bool tapFirst(std::initializer_list<const char*> buttons);
    void waitMs(int ms);
    bool dismissOverlays();  // a got-item card, a decision, a luck test (a tip fades by itself)
    std::string knightName() const { return name_; }
    // A policy's own count of something it did (tries at a shop this visit, ...).
    int& note(const std::string& key) { return notes_[key]; }
    // A policy's own word kept between decisions (what it came to a shop for, ...).
    std::string& memo(const std::string& key) { return memos_[key]; }

    // Writes the replay (and a picture of the stage when stuck).
    void writeReplay(bool withShot);

private:
    bool goalHolds();
    bool allHold(const std::string& conjunction);
    bool restartDue(double day);
    bool saveForRestart();

    Options options_;
    BotSession session_;
    std::mt19937_64 chance_;
    std::string name_;
    std::string why_;
    bool trace_ = false;
    std::map<std::string, int> notes_;
    std::map<std::string, std::string> memos_;
    std::vector<std::string> stages_;
    std::size_t goalStage_ = 0;
    std::map<std::string, std::string> lastFigures_;
};

}  // namespace gld::bot
