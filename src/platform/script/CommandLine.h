#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gld {

// The game's command line:
//   galdimere [--headless] [--seed N] [--data-dir DIR] [--script FILE] [--timeout S]
//             [--window WxH] [--fullscreen] [--record FILE] [--help] [--version]
// Options with a value take it as the next argument or after '=' (--seed=7). A bad command line
// gives a message; the caller prints it with the help hint and exits with code 2. Arguments that
// are no options (a file path a desktop launcher passes) are collected in `ignored`: the caller
// traces them and starts all the same.
class CommandLine {
public:
    static constexpr int kBadCommandLine = 2;

    struct Options {
        bool headless = false;
        // Headless runs without --seed use seed 1; a windowed run without --seed has none here and
        // the caller picks one.
        std::optional<std::uint64_t> seed;
        std::string dataDir;        // empty: the default (headless runs use a fresh temporary folder)
        std::string script;         // empty: no script
        double timeoutSeconds = 0;  // 0: no limit
        int windowWidth = 800;
        int windowHeight = 600;
        bool fullscreen = false;
        std::string record;        // empty: no recording of the window session
        bool seedGiven = false;    // --seed was on the command line
        bool windowGiven = false;  // --window was on the command line
        std::vector<std::string> ignored;
        bool help = false;
        bool version = false;
    };

    // `args` without the program name.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    static std::optional<Options> parse(int argc, const char* const* argv, std::string& error);

    static std::string helpText();
};

}  // namespace gld
