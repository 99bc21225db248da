// The monkey: random input on one screen (or every registered screen, one child process each),
// checking that the game never stops, never swallows an exception and traces only what
// tests/monkey/expected-traces.txt lists. A failing seed leaves a replay script.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ExpectedTraces.h"
#include "MonkeyRun.h"
#include "game/core/ScreenNames.h"
#include "game/menu/MenuName.h"
#include "game/root/ScreenClasses.h"
#include "platform/base/AssetPath.h"

namespace {

// `screen` stays empty unless --screen is given, and that is what selects the run over every
// screen.
struct Args {
    std::string screen;
    std::string expected;
    gld::monkey::MonkeyRun::Options run;
    bool list = false;
};

// Later options override earlier ones, which everyScreen() relies on when it appends --screen to
// the arguments it was given.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        // Steps `i` past the value it returns, so the loop does not take the value for an option.
        // A missing value ends the process with 2, the same code main() gives for bad arguments.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "monkey: " << k << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (k == "--screen") a.screen = value();
        else if (k == "--seed") a.run.seed = std::stoull(value());
        else if (k == "--events") a.run.events = std::stoi(value());
        else if (k == "--level") a.run.level = std::stoi(value());
        else if (k == "--expected") a.expected = value();
        else if (k == "--replay-dir") a.run.replayDir = value();
        else if (k == "--no-memory-check") a.run.checkMemory = false;
        else if (k == "--keep-replay") a.run.keepReplay = true;
        else if (k == "--list") a.list = true;
        else if (k == "--report-traces") a.run.reportTraces = true;
        else {
            std::cerr << "monkey: unknown argument " << k << "\n";
            return false;
        }
    }
    return true;
}

// Each screen in a fresh process, so no state of one run leaks into the next.
int everyScreen(int argc, char** argv) {
    int failed = 0;
    for (std::string_view name : gld::ScreenNames::kAll) {
        if (!gld::MenuName::isRegistered(name)) continue;
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            // The child gets the parent's own arguments, so seed, event count and the rest apply
            // to each screen. The added --screen sends it down the single-screen path in main()
            // instead of back into this loop.
            std::vector<std::string> args(argv, argv + argc);
            args.push_back("--screen");
            args.emplace_back(name);
            std::vector<char*> cargs;
            // These pointers lead into the strings of `args`, which must not change or grow from
            // here until execv().
            for (std::string& s : args) cargs.push_back(s.data());
            cargs.push_back(nullptr);
            // /proc/self/exe starts this same binary again whatever argv[0] says or the working
            // directory is.
            execv("/proc/self/exe", cargs.data());
            // Reached only if execv() failed. _exit() skips the exit handlers and stream flushing
            // that belong to the parent, and the non-zero code makes the screen count as failed.
            _exit(127);
        }
        int status = 0;
        // Waiting here runs the screens one after another.
        waitpid(pid, &status, 0);
        // A child killed by a signal, as in a crash, has no exit code and is counted as failed as
        // well.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    std::cout << "monkey: " << failed << " screen(s) failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

// Exits with 0 for a passed run, a listing or an unregistered screen, 1 for a failed run or
// missing assets, and 2 for bad arguments or a bad list of expected traces.
int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) return 2;
    gld::ScreenClasses::checkLinked();
    if (a.list) {
        for (std::string_view name : gld::ScreenNames::kAll)
            if (gld::MenuName::isRegistered(name)) std::cout << name << "\n";
        return 0;
    }
    if (a.screen.empty()) return everyScreen(argc, argv);
    if (!gld::MenuName::isRegistered(a.screen)) {
        std::cout << "monkey: " << a.screen << " is not registered; nothing to do\n";
        return 0;
    }
    if (!gld::findAssetRoot()) {
        std::cerr << "monkey: the game's assets were not found\n";
        return 1;
    }
    // Without --expected this stays empty, so no trace line is expected.
    gld::monkey::ExpectedTraces expected;
    std::string error;
    if (!a.expected.empty() && !gld::monkey::ExpectedTraces::load(a.expected, expected, error)) {
        std::cerr << "monkey: " << error << "\n";
        return 2;
    }
    a.run.screen = a.screen;
    gld::monkey::MonkeyRun run(expected, a.run);
    const gld::monkey::MonkeyRun::Result r = run.run();
    // The rate is guarded against a zero wall time: 500 events in 2 s print 250 a second, and 0 s
    // prints 0.
    std::cout << "monkey: " << a.screen << " seed " << a.run.seed << ": " << r.eventsRun << " events in "
              << r.wallSeconds << " s (" << (r.wallSeconds > 0 ? r.eventsRun / r.wallSeconds : 0) << " a second), "
              << r.virtualSeconds << " s of game time, memory " << r.rssGrowthMb << " MB after the warm-up; screens:";
    for (const std::string& s : r.screensSeen) std::cout << " " << s;
    std::cout << "\n";
    for (const std::string& t : r.unexpectedTraces) std::cout << "monkey: trace\t" << t << "\n";
    if (!r.ok) {
        std::cout << "monkey: FAILED: " << r.failure << "\n";
        std::cout << "monkey: replay with: galdimere --headless --script " << r.replay.string() << "\n";
        return 1;
    }
    return 0;
}
