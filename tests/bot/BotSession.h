#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Value.h"

namespace gld {
class GameApplication;
class GameScriptHost;
}  // namespace gld

namespace gld::bot {

// One game played by the bot: a headless game on a seed, driven only by scripted-play input
// commands (tap, tap-at, drag, wheel, type, key, wait, frames, app) and read through scripted
// play's expressions. Every input command is kept, with an `expect-screen` line at each change of
// screen, so the replay file plays the same game again in `galdimere --headless --script`.
class BotSession {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::filesystem::path dataDir;  // empty: a fresh temporary folder
    };

    explicit BotSession(Options options);
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    // Runs one input command and keeps it in the replay. Returns the scripted-play exit code: 0
    // done, 1 unmet (a tap that found no such button; the game goes on), above that the game
    // failed (`failure()` says how).
    int act(const std::string& line);
    // Reads an expression; nothing when it cannot be read (a field of null, an unknown name).
    std::optional<Value> read(const std::string& expression);
    // A number read, or the fallback when it cannot be read or is no number.
    double number(const std::string& expression, double fallback = 0);
    // Whether an `expect` line holds now (takes no time, is not kept).
    bool holds(const std::string& expectation);

    // The buttons a tap can reach now, in draw order.
    std::vector<std::string> buttons();
    bool hasButton(const std::string& name);
    // The newest screen on stage when it is set up and not leaving; empty between screens.
    std::string screen();
    double nowMs();
    bool quitRequested() const;

    // A picture of the stage (for a stuck run).
    bool shot(const std::filesystem::path& file);
    // The replay: the seed line, the commands, and the final expectations (the screens and the
    // knight's record, field by field).
    std::vector<std::string> replay();
    const std::string& failure() const { return failure_; }
    void clearFailure() { failure_.clear(); }
    std::uint64_t commands() const { return commands_; }

private:
    int runLine(const std::string& line, std::string* out);

    Options options_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<GameScriptHost> host_;
    std::vector<std::string> lines_;
    std::string lastScreenExpected_;
    std::string failure_;
    std::uint64_t commands_ = 0;
};

}  // namespace gld::bot
