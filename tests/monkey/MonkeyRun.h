#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ExpectedTraces.h"

namespace gld {
class GameApplication;
class GameScriptHost;
}  // namespace gld

namespace gld::monkey {

// One monkey run: a fresh headless game, a generated knight, the screen opened by name, then a
// seeded stream of random input (taps on and off buttons, drags, wheel, typing, keys, focus
// changes, resizes, double taps, idle frames) written as scripted-play commands. After every burst
// it checks that the game still runs: a screen on stage, the clock moving, no exception swallowed,
// no trace line the expected list does not name. Every command is kept, so a failing run leaves a
// script that `galdimere --headless --script` replays.
class MonkeyRun {
public:
    struct Options {
        std::string screen;
        std::uint64_t seed = 1;
        int events = 2000;
        int burst = 25;
        int level = 5;
        bool checkMemory = true;
        double memoryGrowthLimitMb = 64;
        std::filesystem::path replayDir = "monkey-out";
        bool keepReplay = false;    // write the replay even when the run passes
        bool reportTraces = false;  // list unexpected trace lines instead of failing on the first
    };
    struct Result {
        bool ok = true;
        std::string failure;
        std::filesystem::path replay;
        int eventsRun = 0;
        double wallSeconds = 0;
        double virtualSeconds = 0;
        double rssGrowthMb = 0;
        std::vector<std::string> screensSeen;
        std::vector<std::string> unexpectedTraces;  // with reportTraces: "screen<TAB>line", each once
    };

    MonkeyRun(const ExpectedTraces& expected, Options options);
    Result run();

private:
    // Runs one command line against the game and keeps it; false when the run must stop.
    bool command(GameScriptHost& host, const std::string& line);
    std::vector<std::string> nextEvent(GameScriptHost& host);
    bool checkHealth(GameApplication& app, GameScriptHost& host);
    void fail(const std::string& why);
    void noteScreen(GameScriptHost& host);
    double uniform(double lo, double hi);
    int pick(int lo, int hi);

    const ExpectedTraces& expected_;
    Options options_;
    std::mt19937_64 rng_;
    std::ofstream replayBody_;  // the commands run, in order (the replay's body)
    std::size_t commands_ = 0;
    std::vector<std::string> traces_;  // since the last command
    Result result_;
    bool focusLost_ = false;
    double lastNowMs_ = -1;
    std::size_t commandsAtCheck_ = 0;
};

}  // namespace gld::monkey
