#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gld::bot {

// A whole career as runs of the game: each run is a process of its own (forked), playing on the
// same data folder; a run that ends for a restart has saved the knight in town, and the next run
// loads him from the title's load screen. Each run writes its replay file and keeps a copy of the
// data folder as it found it (bot-N-runK-data); the list of the replays, in order, is the career's
// replay: each is played back from its run's copy, and what it leaves is the next run's copy.
class BotCareer {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::string goal = "expect myCharacterObject.wonGamePart1 == true then expect-screen MainMenu";
        std::filesystem::path outDir = "bot-out";
        int restarts = 2;              // saves, quits and reloads along the way
        double firstRestartDay = -1;   // < 0: drawn from the seed
        double restartEveryDays = -1;  // < 0: drawn from the seed
        double maxGameDays = 2000;
    };
    struct Result {
        bool reached = false;
        std::string why;
        int runs = 0;
        std::uint64_t commands = 0;
        double virtualSeconds = 0;
        std::vector<std::filesystem::path> replays;
        std::filesystem::path list;  // the file naming the replays in order
        std::string figures;         // the career's figures, one "name value" per line
    };

    explicit BotCareer(Options options) : options_(std::move(options)) {}
    Result play();

private:
    Options options_;
};

}  // namespace gld::bot
