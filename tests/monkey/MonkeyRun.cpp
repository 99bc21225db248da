/*
 * Drives a headless game with seeded random input and reports whether it kept running. run opens
 * the requested screen, nextEvent turns draws from one generator into script lines, command plays
 * them, and checkHealth looks at the stage and the clock after each burst. The trace sink fills
 * traces_ while the game runs and command empties it, so a line is charged to the command that has
 * just run. A false from command or checkHealth ends the loop; result_.ok tells a failure from a
 * player's quit, which also returns false.
 */
#include "MonkeyRun.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "game/root/GameApplication.h"
#include "game/root/GameScriptHost.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/ProcessMemory.h"
#include "platform/base/Trace.h"
#include "platform/script/ScriptRunner.h"
#include "platform/values/Json.h"
#include "support/ScreenOpening.h"

namespace gld::monkey {

namespace {

// Rounds to one decimal: 412.3456 becomes 4123 after scaling and prints as 412.3.
std::string number(double v) {
    std::ostringstream s;
    s << std::round(v * 10) / 10;
    return s.str();
}

// Keys a player can press anywhere; Ctrl+V pastes whatever the clipboard holds into a field.
constexpr std::array<const char*, 14> kKeys{"Return", "Escape", "BackSpace", "Back", "Tab",  "Left",   "Right",
                                            "Up",     "Down",   "Space",     "Home", "Menu", "Ctrl+V", "Delete"};

// Letters, digits, blanks, markup, accents, an emoji and a combining mark: what a name field meets.
const std::array<std::string, 16> kTextBits{
    "a",         "Z",  "7",  " ",  "<b>", "&amp;", "\xc3\xa9",    "\xc3\x86", "\xf0\x9f\x90\xb4",
    "e\xcc\x81", "\"", "\\", "%s", "!",   "-",     "\xe2\x80\x8b"};

}  // namespace

// The generator is seeded from options_, since the parameter has been moved from by then; options_
// must therefore stay declared before rng_. The product wraps modulo 2^64, and as the multiplier
// is odd, different seeds still give different generator seeds. The expected list is held by
// reference and must outlive the run.
MonkeyRun::MonkeyRun(const ExpectedTraces& expected, Options options)
    : expected_(expected), options_(std::move(options)), rng_(options_.seed * 0x9E3779B97F4A7C15ull + 17) {}

double MonkeyRun::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

// Both ends are included, so picking an index needs size - 1 as the upper end and a list that is
// not empty.
int MonkeyRun::pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// The first failure is the one reported; later ones, such as memory growth found after a hang,
// leave it as it is.
void MonkeyRun::fail(const std::string& why) {
    if (!result_.ok) return;
    result_.ok = false;
    result_.failure = why;
}

void MonkeyRun::noteScreen(GameScriptHost& host) {
    const std::string name = host.currentMenuName();
    if (name.empty()) return;
    if (std::find(result_.screensSeen.begin(), result_.screensSeen.end(), name) == result_.screensSeen.end())
        result_.screensSeen.push_back(name);
}

// The line is written to the replay before it runs, so a command that fails is in the script too.
// Traces are judged before the exit code, against the screen current after the command, even if
// the command itself changed screens.
bool MonkeyRun::command(GameScriptHost& host, const std::string& line) {
    // Kept on disk, not in memory, so that a long run measures the game's memory, not its own list.
    replayBody_ << line << "\n";
    ++commands_;
    std::ostringstream out, err;
    ScriptRunner::Options ro;
    ro.timeoutSeconds = 30;  // one command: a hang, not a slow frame
    const int code = ScriptRunner::runText("monkey", line + "\n", host, out, err, ro);
    // Every trace line since the last command must be one the list expects on this screen.
    const std::string screen = host.currentMenuName();
    std::vector<std::string> traces;
    // Swapping empties the pending list, so a trace line is judged once. The first command also
    // judges what the game wrote while starting.
    traces.swap(traces_);
    for (const std::string& t : traces) {
        if (!expected_.expected(screen, t)) {
            if (options_.reportTraces) {
                const std::string entry = screen + "\t" + t;
                auto& seen = result_.unexpectedTraces;
                if (std::find(seen.begin(), seen.end(), entry) == seen.end()) seen.push_back(entry);
                continue;
            }
            fail("unexpected trace on " + screen + " after \"" + line + "\": " + t);
            return false;
        }
    }
    switch (code) {
        case ScriptRunner::kDone: return true;
        case ScriptRunner::kUnmet:
            // A tap-at or drag never fails; an unmet command is one of the set-up's own.
            fail("the command \"" + line + "\" was unmet: " + err.str());
            return false;
        case ScriptRunner::kTimeout: fail("the game hung on \"" + line + "\" (30 s of wall time)"); return false;
        default:
            fail("the command \"" + line + "\" ended with code " + std::to_string(code) + ": " + err.str());
            return false;
    }
}

// One draw from 0 to 99 picks the kind of event, so the gaps between thresholds are percentages:
// 35 for button taps, 15 for taps anywhere, 7 for drags, down to 19 for idle frames, of which 4
// are long. An event may be two lines, but run counts it as one.
std::vector<std::string> MonkeyRun::nextEvent(GameScriptHost& host) {
    const int r = pick(0, 99);
    const auto at = [&](double x, double y) { return number(x) + " " + number(y); };
    const auto anywhere = [&] { return at(uniform(-20, 820), uniform(-20, 620)); };
    if (r < 35) {
        std::vector<ScriptHost::Button> reachable;
        for (const ScriptHost::Button& b : host.buttons())
            if (b.reachable && b.bounds.width > 0 && b.bounds.height > 0) reachable.push_back(b);
        if (!reachable.empty()) {
            const ScriptHost::Button& b =
                reachable[static_cast<std::size_t>(pick(0, static_cast<int>(reachable.size()) - 1))];
            return {"tap-at " + at(b.bounds.x + b.bounds.width / 2, b.bounds.y + b.bounds.height / 2)};
        }
        return {"tap-at " + anywhere()};
    }
    if (r < 50) return {"tap-at " + anywhere()};
    if (r < 57) return {"drag " + anywhere() + " " + anywhere() + " " + std::to_string(pick(17, 600))};
    if (r < 60) return {"wheel " + std::to_string(pick(-6, 6)) + " " + anywhere()};
    if (r < 65) {
        std::string text;
        const int n = pick(1, 12);
        // n counts pieces, not characters: one piece may be a whole entity or an accented letter
        // of several bytes. The JSON quoting below keeps quotes and backslashes within the one
        // command line.
        for (int i = 0; i < n; ++i) text += kTextBits[static_cast<std::size_t>(pick(0, kTextBits.size() - 1))];
        std::string line = "type ";
        appendJsonString(line, text);
        return {line};
    }
    if (r < 71) return {std::string("key ") + kKeys[static_cast<std::size_t>(pick(0, kKeys.size() - 1))]};
    if (r < 73) {
        // Flipping the flag makes losing and regaining focus alternate, starting with a loss; the
        // events in between are played with focus lost.
        focusLost_ = !focusLost_;
        return {focusLost_ ? "app focus-lost" : "app focus-gained"};
    }
    if (r < 75) return {"app resize " + std::to_string(pick(320, 2560)) + " " + std::to_string(pick(240, 1600))};
    if (r < 81) {
        // A very fast double tap: the second lands 33 ms after the first.
        const std::string p = anywhere();
        return {"tap-at " + p, "tap-at " + p};
    }
    // Idle frames: mostly a moment, now and then long enough for a screen to leave or a panel to
    // finish.
    return {"frames " + std::to_string(r < 96 ? pick(1, 20) : pick(30, 240))};
}

bool MonkeyRun::checkHealth(GameApplication& app, GameScriptHost& host) {
    if (app.quitRequested()) return false;  // the player asked to leave: the run ends there
    if (host.screens().empty()) {
        // Between two screens the stage may be empty for a moment; two seconds is plenty.
        if (!command(host, "frames 120")) return false;
        if (host.screens().empty()) {
            fail("no screen on stage two seconds after the last event");
            return false;
        }
    }
    const double now = host.nowMs();
    // Without a new command the clock has had no reason to move, and the test below would report a
    // stop. With 2000 events in bursts of 25, the check after event 2000 is followed at once by
    // run's final one, which returns here.
    if (commands_ == commandsAtCheck_) return true;  // nothing ran since the last look
    commandsAtCheck_ = commands_;
    // Equal times count as stopped. lastNowMs_ starts at -1, so a first reading of 0 passes.
    if (now <= lastNowMs_) {
        fail("the clock stopped at " + number(now) + " ms");
        return false;
    }
    lastNowMs_ = now;
    noteScreen(host);
    return true;
}

// An object serves for one run: the event count, clock reading and result are not reset, so a
// second call would find its events already used up.
MonkeyRun::Result MonkeyRun::run() {
    const auto wallStart = std::chrono::steady_clock::now();
    // Installed before the game is made, so start-up traces are caught. The sink captures this and
    // has to be replaced before the object goes.
    const Trace::Sink previous = Trace::setSink([this](std::string_view line) { traces_.emplace_back(line); });
    std::error_code ec;
    std::filesystem::create_directories(options_.replayDir, ec);
    const std::filesystem::path replay =
        options_.replayDir / (options_.screen + "-" + std::to_string(options_.seed) + ".txt");
    // The commands go to a side file because the replay's heading names the failure, which is
    // known only at the end.
    std::filesystem::path body = replay;
    body += ".part";
    replayBody_.open(body, std::ios::trunc);
    {
        GameApplication::Options ao;
        ao.headless = true;
        ao.seed = options_.seed;
        GameApplication app(ao);
        app.start();
        GameScriptHost host(app);

        const std::vector<std::string> setUp = testsupport::openingScript(options_.screen, options_.level);
        bool going = true;
        for (const std::string& line : setUp)
            if (going) going = command(host, line);
        if (going) going = checkHealth(app, host);

        double rssWarm = 0;
        // The memory baseline is taken after a tenth of the events, at least one: 2000 gives 200,
        // while 5 gives 0 and is raised to 1.
        const int warmAt = std::max(1, options_.events / 10);
        while (going && result_.eventsRun < options_.events) {
            for (const std::string& line : nextEvent(host))
                if (going) going = command(host, line);
            ++result_.eventsRun;
            if (result_.eventsRun == warmAt) rssWarm = ProcessMemory::residentMb();
            // burst is a divisor here and must not be zero.
            if (going && result_.eventsRun % options_.burst == 0) going = checkHealth(app, host);
        }
        if (result_.ok && going) going = checkHealth(app, host);
        // rssWarm is still 0 when the run ended before the warm-up point, and growth is then not
        // measured. Growth exactly at the limit passes.
        if (options_.checkMemory && rssWarm > 0) {
            result_.rssGrowthMb = ProcessMemory::residentMb() - rssWarm;
            if (result_.rssGrowthMb > options_.memoryGrowthLimitMb)
                fail("memory grew by " + number(result_.rssGrowthMb) + " MB after the warm-up");
        }
        result_.virtualSeconds = host.nowMs() / 1000.0;
    }
    Trace::setSink(previous);
    result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Closing flushes the last commands to disk before the file is read back below.
    replayBody_.close();
    if (!result_.ok || options_.keepReplay) {
        result_.replay = replay;
        std::ofstream f(result_.replay);
        f << "# A monkey run on " << options_.screen << " with seed " << options_.seed << "\n";
        f << "# args: --seed " << options_.seed << "\n";
        if (!result_.ok) {
            std::string why = result_.failure;
            // A line break in the reason would push its remainder out of the # line and in among
            // the commands.
            std::replace(why.begin(), why.end(), '\n', ' ');
            f << "# It failed: " << why << "\n";
        }
        std::ifstream in(body);
        f << in.rdbuf();
    }
    std::filesystem::remove(body, ec);
    return result_;
}

}  // namespace gld::monkey
