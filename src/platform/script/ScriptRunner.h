#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/ScriptCommand.h"
#include "platform/script/ScriptEvaluator.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {

struct ScriptFailure;

// Plays a script of commands against the running game (see docs/scripted-play.md). The whole
// script is parsed first; then each command runs in turn on the virtual clock. `dump` and
// `events` print to `out`; the first failure prints "FILE:LINE: unmet|error: wanted ..., found
// ..." to `err` and ends the run with its exit code.
class ScriptRunner {
public:
    static constexpr int kDone = 0;   // the end of the script, or quit
    static constexpr int kUnmet = 1;  // an expectation was not met
    static constexpr int kScriptError =
        2;                                // syntax, unknown command, name or function, wrong argument, unwritable shot
    static constexpr int kException = 3;  // an exception escaped a call, or the error boundary swallowed one
    static constexpr int kTimeout = 4;    // the wall-clock limit passed
    static constexpr int kStopped = 5;    // asked to stop from outside (SIGINT, SIGTERM)

    struct Options {
        double timeoutSeconds = 0;                 // 0: no limit
        const ScriptRegistry* registry = nullptr;  // null: ScriptRegistry::instance()
        std::function<double()> wallSeconds;       // the clock of the limit (a steady clock when empty)
        std::function<bool()> stopRequested;       // asked before each frame and command; true ends the run
    };

    static int run(const std::string& file, ScriptHost& host, std::ostream& out, std::ostream& err);
    static int run(const std::string& file, ScriptHost& host, std::ostream& out, std::ostream& err,
                   const Options& options);
    // Plays a script given as text; `name` stands for the file in diagnostics.
    static int runText(const std::string& name, std::string_view text, ScriptHost& host, std::ostream& out,
                       std::ostream& err, const Options& options);

private:
    ScriptRunner(ScriptHost& host, std::ostream& out, const Options& options);

    void execute(const ScriptCommand& c);
    void frames(std::int64_t n);
    void queue(InputEvent e);
    void touch(InputEvent::Kind kind, double x, double y);
    void tapAt(double x, double y);
    void tap(const ScriptCommand& c);
    void expectScreen(const ScriptCommand& c);
    void expect(const ScriptCommand& c);
    void shot(const ScriptCommand& c);
    void checkTimeout();
    double elapsedSeconds() const;
    std::vector<std::string> tappableNames();

    ScriptHost& host_;
    std::ostream& out_;
    Options options_;
    ScriptEvaluator evaluator_;
    double startSeconds_ = 0;
    bool allowErrors_ = false;
    double pointerX_ = 0, pointerY_ = 0;
};

}  // namespace gld
