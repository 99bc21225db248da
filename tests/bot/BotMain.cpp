// The bot: plays a new knight from the title screen toward the goal on a seed, writes the replay
// (input commands with an expect-screen at each change and the final record as expectations)
// and, when stuck, a picture of the stage.
#include <chrono>
#include <iostream>
#include <string>

#include "Bot.h"
#include "game/root/ScreenClasses.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"

int main(int argc, char** argv) {
    gld::bot::Bot::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "bot: " << k << " needs a value\n";
            return 2;
        }
        const std::string v = argv[++i];
        if (k == "--seed") o.seed = std::stoull(v);
        else if (k == "--goal") o.goal = v;
        else if (k == "--out") o.outDir = v;
        else if (k == "--max-decisions") o.maxDecisions = std::stoull(v);
        else if (k == "--max-game-hours") o.maxGameHours = std::stod(v);
        else {
            std::cerr << "bot: unknown argument " << k << "\n";
            return 2;
        }
    }
    if (!gld::findAssetRoot()) {
        std::cerr << "bot: the game's assets were not found\n";
        return 1;
    }
    gld::ScreenClasses::checkLinked();
    gld::Trace::setQuiet(true);
    const auto start = std::chrono::steady_clock::now();
    gld::bot::Bot bot(o);
    const gld::bot::Bot::Outcome outcome = bot.play();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool ok = outcome == gld::bot::Bot::Outcome::Reached;
    const auto replay = bot.writeReplay(!ok);
    const double virtualSeconds = bot.session().nowMs() / 1000.0;
    std::cout << "bot: seed " << o.seed << ": " << (ok ? "reached \"" + o.goal + "\"" : "did not reach \"" + o.goal + "\": " + bot.why())
              << "\nbot: " << bot.session().commands() << " commands, " << virtualSeconds << " s of game time in " << wall
              << " s of wall time (" << (wall > 0 ? virtualSeconds / wall : 0) << "x)\nbot: replay " << replay.string() << "\n";
    return ok ? 0 : 1;
}
