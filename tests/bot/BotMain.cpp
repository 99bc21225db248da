// The bot: plays a new knight from the title screen toward the goal on a seed, in runs of the
// game with saves, quits and reloads between them; writes each run's replay (input commands with
// an expect-screen at each change and the final record as expectations), the list of the runs
// and, when stuck, a picture of the stage; prints the career's figures.
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

#include "BotCareer.h"
#include "game/root/ScreenClasses.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"

int main(int argc, char** argv) {
    gld::bot::BotCareer::Options o;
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
        else if (k == "--restarts") o.restarts = std::stoi(v);
        else if (k == "--first-restart-day") o.firstRestartDay = std::stod(v);
        else if (k == "--restart-every-days") o.restartEveryDays = std::stod(v);
        else if (k == "--max-game-days") o.maxGameDays = std::stod(v);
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
    gld::bot::BotCareer career(o);
    const gld::bot::BotCareer::Result r = career.play();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "bot: seed " << o.seed << ": "
              << (r.reached ? "reached \"" + o.goal + "\"" : "did not reach \"" + o.goal + "\": " + r.why) << "\n"
              << "bot: " << r.runs << " runs, " << r.commands << " commands, " << r.virtualSeconds
              << " s of game time in " << wall << " s of wall time (" << (wall > 0 ? r.virtualSeconds / wall : 0)
              << "x)\n"
              << "bot: replays listed in " << r.list.string() << "\n";
    std::istringstream figures(r.figures);
    for (std::string line; std::getline(figures, line);) std::cout << "bot: figure " << line << "\n";
    return r.reached ? 0 : 1;
}
