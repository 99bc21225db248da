/*
 * Plays a career as a chain of forked runs and adds up their results. For each run the parent sets
 * the options, copies the data folder, forks and waits; the child plays and leaves a status file
 * of key and value lines, through which its outcome, counters and figures come back. A restart
 * outcome carries the goal stage and the next restart day into another pass of the loop; another
 * outcome, or an error, ends it.
 */
#include "BotCareer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "Bot.h"

namespace gld::bot {

namespace {

const char* outcomeName(Bot::Outcome o) {
    switch (o) {
        case Bot::Outcome::Reached: return "reached";
        case Bot::Outcome::Stuck: return "stuck";
        case Bot::Outcome::Failed: return "failed";
        case Bot::Outcome::Ended: return "ended";
        case Bot::Outcome::Restart: return "restart";
    }
    return "failed";
}

// One run of the game, in the forked child: plays, writes its replay and its status file.
int playRun(const Bot::Options& o, const std::filesystem::path& statusFile) {
    std::ofstream status;
    {
        Bot bot(o);
        const Bot::Outcome outcome = bot.play();
        const bool bad = outcome == Bot::Outcome::Stuck || outcome == Bot::Outcome::Failed;
        bot.writeReplay(bad);
        status.open(statusFile);
        status << "outcome " << outcomeName(outcome) << "\n";
        status << "commands " << bot.session().commands() << "\n";
        status << "virtualMs " << static_cast<long long>(bot.session().nowMs()) << "\n";
        status << "goalStage " << bot.goalStage() << "\n";
        for (const auto& [f, v] : bot.figures()) status << "figure." << f << " " << v << "\n";
        std::string why = bot.why();
        // Each entry must stay on one line: a newline followed by "outcome reached" would be read
        // back as an entry and replace the real outcome.
        for (char& c : why)
            if (c == '\n') c = ' ';
        status << "why " << why << "\n";
    }
    status.close();
    return status ? 0 : 1;
}

// Splits at the first space, so "why no way on" gives the key why and the value "no way on". A
// missing file gives an empty map, and the last of a repeated key wins.
std::map<std::string, std::string> readStatus(const std::filesystem::path& file) {
    std::map<std::string, std::string> m;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t sp = line.find(' ');
        if (sp == std::string::npos) continue;
        m[line.substr(0, sp)] = line.substr(sp + 1);
    }
    return m;
}

}  // namespace

BotCareer::Result BotCareer::play() {
    Result r;
    std::error_code ec;
    std::filesystem::create_directories(options_.outDir, ec);
    const std::string stem = "bot-" + std::to_string(options_.seed);
    const std::filesystem::path data = options_.outDir / (stem + "-data");
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);

    // The restart days come from the seed: the first within the first month, then every one to
    // two months of game time.
    std::mt19937_64 chance(options_.seed * 0x9E3779B97F4A7C15ull + 11);
    // Zero counts as a given day. A draw happens only when needed, so fixing the first day also
    // changes which draw the interval gets.
    const double first =
        options_.firstRestartDay >= 0 ? options_.firstRestartDay : std::uniform_int_distribution<int>(5, 30)(chance);
    const double every =
        options_.restartEveryDays >= 0 ? options_.restartEveryDays : std::uniform_int_distribution<int>(30, 60)(chance);
    double restartAt = first;
    std::size_t goalStage = 0;
    r.list = options_.outDir / (stem + ".runs");
    std::ofstream list(r.list);
    for (int run = 1;; ++run) {
        Bot::Options o;
        // Seed 2, run 3 gives 2000009 here and 4 for the game: the seeds differ from run to run,
        // yet follow from the career's own.
        o.seed = options_.seed * 1000003ull + static_cast<std::uint64_t>(run);
        o.gameSeed = options_.seed + static_cast<std::uint64_t>(run - 1);
        o.goal = options_.goal;
        o.goalStage = goalStage;
        o.maxGameDays = options_.maxGameDays;
        o.reload = run > 1;
        o.restartAtDay = run <= options_.restarts ? restartAt : -1;
        o.dataDir = data;
        o.replayFile = options_.outDir / (stem + "-run" + std::to_string(run) + ".txt");
        o.shotFile = options_.outDir / (stem + "-stuck.png");
        const std::filesystem::path statusFile = options_.outDir / (stem + "-run" + std::to_string(run) + ".status");
        // A status left by an earlier career would pass for this run's if the child wrote none.
        std::filesystem::remove(statusFile, ec);
        // The data folder as this run finds it, so that its replay can be played from there.
        const std::filesystem::path start = options_.outDir / (stem + "-run" + std::to_string(run) + "-data");
        // The copy reports an error on files that already exist, so the old copy goes first.
        std::filesystem::remove_all(start, ec);
        std::filesystem::copy(data, start, std::filesystem::copy_options::recursive, ec);
        if (ec) {
            r.why = "could not keep the data folder of run " + std::to_string(run) + ": " + ec.message();
            return r;
        }

        // Text still buffered at the fork would be in both processes and come out twice, as
        // std::exit flushes the child's output too.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            r.why = "could not start run " + std::to_string(run);
            return r;
        }
        if (pid == 0) std::exit(playRun(o, statusFile));
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        ++r.runs;
        r.replays.push_back(o.replayFile);
        list << o.replayFile.filename().string() << "\n";
        list.flush();
        if (!WIFEXITED(wstatus)) {
            r.why = "run " + std::to_string(run) + " died (signal " + std::to_string(WTERMSIG(wstatus)) + ")";
            return r;
        }
        auto st = readStatus(statusFile);
        // A missing key reads as an empty string, hence 0. Commands and time add up over the runs,
        // while the figures below are replaced by the latest run's.
        r.commands += std::strtoull(st["commands"].c_str(), nullptr, 10);
        r.virtualSeconds += std::strtod(st["virtualMs"].c_str(), nullptr) / 1000.0;
        std::ostringstream figures;
        for (const std::string& f : Bot::figureFields()) figures << f << " " << st["figure." + f] << "\n";
        figures << "runs " << r.runs << "\n";
        r.figures = figures.str();
        const std::string outcome = st["outcome"];
        goalStage = std::strtoull(st["goalStage"].c_str(), nullptr, 10);
        if (outcome == "restart") {
            // Counted from the day the run really reached: stopped on day 21.5 with an interval of
            // 40, the next restart is due on day 61.5.
            restartAt = std::strtod(st["figure.totalDays"].c_str(), nullptr) + every;
            continue;
        }
        r.reached = outcome == "reached";
        r.why = outcome.empty() ? "run " + std::to_string(run) + " left no status" : st["why"];
        return r;
    }
}

}  // namespace gld::bot
