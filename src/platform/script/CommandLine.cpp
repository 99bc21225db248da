/*
 * Turns the program's arguments into an Options value, or into an error text and no value. The
 * argc/argv form copies the arguments into strings and passes them to the vector form, which goes
 * through them once from left to right. Each is sorted into flag, option with a value, ignored
 * word or unknown option, and the small parsers above check the values. The first mistake ends the
 * parse.
 */
#include "platform/script/CommandLine.h"

#include <charconv>
#include <cmath>

namespace gld {
namespace {

constexpr int kMaxWindowSide = 16384;

// The number must fill the whole string: "12x" fails because characters are left over, and a value
// too large for T fails through the error code. The sign test matters for signed types, where
// from_chars would accept "-5".
template <class T>
bool parseWhole(const std::string& s, T& out) {
    if (s.empty() || s[0] == '+' || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseSeconds(const std::string& s, double& out) {
    if (s.empty() || s[0] == '+' || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value.
    // Exponents work: "1e3" is 1000 seconds.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out > 0;
}

// Splits at the first x, so "1024x768" gives 1024 and 768, while "1024x768x2" fails because
// "768x2" is not a whole number. A missing side is an empty string, which parseWhole refuses.
bool parseWindow(const std::string& s, int& w, int& h) {
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!parseWhole(s.substr(0, x), w) || !parseWhole(s.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= kMaxWindowSide && h <= kMaxWindowSide;
}

}  // namespace

std::optional<CommandLine::Options> CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name. A null entry becomes an empty string, which the
    // other form puts among the ignored words.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args, error);
}

std::optional<CommandLine::Options> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the path "a=b". The value
        // has to be taken before `name` is shortened. "--seed=" yields a value that is present but
        // empty, so the next argument is not used in its place.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const bool flag = name == "--headless" || name == "--fullscreen" || name == "--help" || name == "--version";
        const bool valued = name == "--seed" || name == "--data-dir" || name == "--script" || name == "--timeout" ||
                            name == "--window" || name == "--record";
        if (!flag && !valued) {
            // Words without a leading dash, and a lone "-", are collected rather than refused;
            // anything else that starts with a dash is an error.
            if (name.rfind("-", 0) != 0 || name == "-") {
                o.ignored.push_back(args[i]);
                continue;
            }
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (flag) {
            if (inlineValue) {
                error = name + " takes no value";
                return std::nullopt;
            }
            if (name == "--headless") o.headless = true;
            else if (name == "--fullscreen") o.fullscreen = true;
            else if (name == "--help") o.help = true;
            else o.version = true;
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, and the increment keeps the loop
            // from reading it again: "--script --headless" makes "--headless" the path.
            value = args[++i];
        } else {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (name == "--seed") {
            std::uint64_t seed = 0;
            if (!parseWhole(value, seed)) {
                error = "--seed wants a whole number from 0 to 18446744073709551615, not \"" + value + "\"";
                return std::nullopt;
            }
            o.seed = seed;
            o.seedGiven = true;
        } else if (name == "--data-dir" || name == "--script" || name == "--record") {
            if (value.empty()) {
                error = name + " wants a path";
                return std::nullopt;
            }
            (name == "--data-dir" ? o.dataDir : name == "--script" ? o.script : o.record) = value;
        } else if (name == "--timeout") {
            if (!parseSeconds(value, o.timeoutSeconds)) {
                error = "--timeout wants a number of seconds above 0, not \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            // Reached only for --window, the one name left in `valued`. A new option with a value
            // needs its own branch before this one, or its value would be read as a window size.
            if (!parseWindow(value, o.windowWidth, o.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT in pixels (such as 1024x768), not \"" + value + "\"";
                return std::nullopt;
            }
            o.windowGiven = true;
        }
    }
    // Waits until every argument has been read, so --headless and --seed may come in either order.
    if (o.headless && !o.seed) o.seed = 1;
    return o;
}

// Written by hand apart from parse, so a new option or a changed default, such as the headless
// seed of 1, has to be entered here too.
std::string CommandLine::helpText() {
    return "Usage: galdimere [options]\n"
           "\n"
           "  --headless      run without a window, as fast as the computer allows\n"
           "  --seed N        seed the game's chance (headless runs use 1 by default)\n"
           "  --data-dir DIR  keep the settings and the knights in DIR (headless runs use a fresh\n"
           "                  temporary folder by default)\n"
           "  --script FILE   play the commands of FILE (see docs/scripted-play.md)\n"
           "  --timeout S     end a scripted run after S seconds of wall-clock time\n"
           "  --window WxH    open the window W x H pixels large (default 800x600)\n"
           "  --fullscreen    start in fullscreen (F11 switches)\n"
           "  --record FILE   write the window session's input to FILE as a script that\n"
           "                  --headless --script FILE plays back (for bug reports)\n"
           "  --help          print this help and exit\n"
           "  --version       print the version and exit\n"
           "\n"
           "A scripted run exits with 0 at the end of its script, 1 for an unmet expectation,\n"
           "2 for a script error, 3 for an exception, 4 when --timeout passed and 5 when\n"
           "SIGINT or SIGTERM stopped it.\n";
}

}  // namespace gld
