/*
 * Plays a script against a ScriptHost: the whole text is parsed, key names are checked, the names
 * of events to watch are handed over, and then the commands run one by one. A command becomes
 * queued input followed by stepped frames, a call to the evaluator, or a check of what the host
 * reports. Failures are thrown from wherever they arise and caught in the command loop of
 * runText(), which turns them into one diagnostic line and an exit code. The last touch position
 * and the allow-errors flag carry over from command to command within a run. Stop requests and the
 * time limit are looked at before each command and each frame.
 */
#include "platform/script/ScriptRunner.h"

#include <chrono>
#include <filesystem>
#include <ostream>

#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptExpression.h"
#include "platform/script/ScriptFailure.h"
#include "platform/script/ScriptParser.h"
#include "platform/values/DataFile.h"
#include "platform/values/Json.h"
#include "platform/values/NumberFormat.h"

namespace gld {
namespace {

// "Ctrl+V" names the key V pressed with a Control key held.
std::pair<std::string_view, bool> withoutCtrl(std::string_view name) {
    // The name must be longer than the prefix, so "Ctrl+" alone stays a plain name, while "Ctrl+V"
    // gives "V" and true. The view returned points into the argument, which has to outlive it.
    constexpr std::string_view prefix = "Ctrl+";
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix)
        return {name.substr(prefix.size()), true};
    return {name, false};
}

// 67,108,864 bytes. The diagnostic in run() spells this limit out as 64 MiB, so the two change
// together.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// Callers count on this never returning: the switch in expect() has no breaks after its calls and
// would otherwise fall into the next case.
[[noreturn]] void fail(int code, std::string wanted, std::string found) {
    throw ScriptFailure{code, std::move(wanted), std::move(found)};
}

// Quoting and escaping keeps blanks, quotes and control characters in a name readable inside a
// one-line diagnostic.
std::string jsonQuoted(std::string_view s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

std::string number(double d) { return formatNumber(d); }

std::string point(double x, double y) { return "(" + number(x) + ", " + number(y) + ")"; }

void report(std::ostream& err, const std::string& name, int line, int code, const std::string& wanted,
            const std::string& found) {
    err << name << ':' << line << ": " << (code == ScriptRunner::kUnmet ? "unmet" : "error") << ": wanted " << wanted
        << ", found " << found << '\n';
    err.flush();
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The words for a value's kind in expect() messages. Kinds are grouped more coarsely than in
// Value: Undefined counts as null, Int and Double are both numbers, and Bytes is a list like
// Array.
const char* sortName(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return "a boolean";
        case Value::Kind::Int:
        case Value::Kind::Double: return "a number";
        case Value::Kind::String: return "a string";
        case Value::Kind::Array:
        case Value::Kind::Bytes: return "a list";
        default: return "a record";
    }
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& out, const Options& options)
    : host_(host),
      out_(out),
      options_(options),
      evaluator_(options.registry ? *options.registry : ScriptRegistry::instance()) {}

int ScriptRunner::run(const std::string& file, ScriptHost& host, std::ostream& out, std::ostream& err) {
    return run(file, host, out, err, Options{});
}

int ScriptRunner::run(const std::string& file, ScriptHost& host, std::ostream& out, std::ostream& err,
                      const Options& options) {
    const DataFile::Read script = DataFile::readBytes(file, kMaxScriptBytes);
    if (!script) {
        // Later assignments win: a file that is too large is described by its size whatever the
        // detail says, while "no such file" is used only when there is no detail to show.
        std::string found = script.detail.empty() ? std::string("it unreadable") : script.detail;
        if (script.problem == DataFile::Problem::TooLarge) found = std::to_string(script.size) + " bytes";
        if (script.problem == DataFile::Problem::Missing && script.detail.empty()) found = "no such file";
        report(err, file, 0, kScriptError, "a readable script file of at most 64 MiB", found);
        return kScriptError;
    }
    return runText(file, *script.text, host, out, err, options);
}

int ScriptRunner::runText(const std::string& name, std::string_view text, ScriptHost& host, std::ostream& out,
                          std::ostream& err, const Options& options) {
    ScriptParser::Result parsed = ScriptParser::parse(text);
    if (parsed.error) {
        report(err, name, parsed.error->line, kScriptError, parsed.error->wanted, parsed.error->found);
        return kScriptError;
    }
    // Key names are checked before any command runs, so a misspelt key on the last line ends the
    // run at once and not after minutes of play. The host is asked for the bare key, without the
    // Ctrl+ prefix.
    for (const ScriptCommand& c : parsed.commands) {
        if (c.kind == ScriptCommand::Kind::Key && !host.knowsKey(withoutCtrl(c.name).first)) {
            report(err, name, c.line, kScriptError, "a key name (an SDL key name, Back, Home or Menu)",
                   jsonQuoted(c.name));
            return kScriptError;
        }
    }

    // The names are collected from the whole script up front, because an `events` command asks for
    // payloads of frames that ran before it. A name used twice is passed twice.
    std::vector<std::string> watched;
    for (const ScriptCommand& c : parsed.commands)
        if (c.kind == ScriptCommand::Kind::Events) watched.push_back(c.name);
    if (!watched.empty()) host.watchEvents(watched);

    ScriptRunner runner(host, out, options);
    // The limit is measured from here, so reading and parsing the script do not use it up.
    runner.startSeconds_ = runner.elapsedSeconds();
    // Errors swallowed before the script began are not held against it: with a baseline of 3 and a
    // later count of 5, the run reports 2.
    const std::uint64_t baseline = host.swallowedErrors();
    for (const ScriptCommand& c : parsed.commands) {
        int code = kDone;
        std::string wanted, found;
        // Handlers are tried in order, so the specific types stand ahead of std::exception; a
        // wrong argument then ends with kScriptError and not with kException.
        try {
            runner.checkTimeout();
            runner.execute(c);
        } catch (const ScriptFailure& f) {
            code = f.exitCode;
            wanted = f.wanted;
            found = f.found;
        } catch (const ScriptArgumentError& e) {
            code = kScriptError;
            wanted = "arguments that fit";
            found = e.what();
        } catch (const std::exception& e) {
            code = kException;
            wanted = "no exception";
            found = std::string("an exception escaped: ") + e.what();
        } catch (...) {
            code = kException;
            wanted = "no exception";
            found = "an exception of an unknown type escaped";
        }
        // Looked at only when the command itself succeeded, so its own failure is the one
        // reported. The baseline can stay fixed because the first excess ends the run. An
        // allow-errors command sets its flag before this check and so already covers itself.
        if (code == kDone && !runner.allowErrors_) {
            const std::uint64_t swallowed = host.swallowedErrors();
            if (swallowed > baseline) {
                code = kException;
                wanted = "no exception swallowed by the error boundary";
                found = std::to_string(swallowed - baseline) + " swallowed (see the trace lines above)";
            }
        }
        if (code != kDone) {
            report(err, name, c.line, code, wanted, found);
            return code;
        }
        if (c.kind == ScriptCommand::Kind::Quit) break;
    }
    out.flush();
    return kDone;
}

// Gives a clock reading, not a time since the start; only its difference from startSeconds_ means
// anything. The steady clock is used because setting the system time does not move it.
double ScriptRunner::elapsedSeconds() const {
    if (options_.wallSeconds) return options_.wallSeconds();
    // The one place scripted play reads the wall clock: the --timeout limit.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void ScriptRunner::checkTimeout() {
    // Asked before the time limit, so a run that is both stopped and late ends with kStopped.
    if (options_.stopRequested && options_.stopRequested())
        fail(kStopped, "the run to go on", "it asked to stop at virtual time " + number(host_.nowMs()) + " ms");
    // Written as a negation so that zero, negative values and NaN all mean no limit.
    if (!(options_.timeoutSeconds > 0)) return;
    // Reaching the limit exactly still passes. With a limit of 10, a reading of 10.0 s goes on and
    // 10.1 s fails. A frame already running is not interrupted; the check comes between frames.
    if (elapsedSeconds() - startSeconds_ <= options_.timeoutSeconds) return;
    fail(kTimeout, "the run to end within " + number(options_.timeoutSeconds) + " s of wall-clock time",
         "it still running at virtual time " + number(host_.nowMs()) + " ms");
}

// The check precedes each step, so a long wait can be stopped midway. A count of zero or less
// steps nothing.
void ScriptRunner::frames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
        checkTimeout();
        host_.stepFrame();
    }
}

void ScriptRunner::queue(InputEvent e) { host_.queueInput(std::move(e)); }

// Queues the event without stepping a frame; callers do that, which lets a drag put its press and
// first move into one frame. The position is remembered for a later wheel command that names no
// place.
void ScriptRunner::touch(InputEvent::Kind kind, double x, double y) {
    InputEvent e;
    e.kind = kind;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    pointerX_ = x;
    pointerY_ = y;
    queue(std::move(e));
}

// Press and release go into separate frames, so the game runs a frame with the finger down. A tap
// therefore costs two frames.
void ScriptRunner::tapAt(double x, double y) {
    touch(InputEvent::Kind::TouchBegan, x, y);
    frames(1);
    touch(InputEvent::Kind::TouchEnded, x, y);
    frames(1);
}

// Supplies the hint in tap() failures. A button is listed only if a hit test at its centre returns
// its own id, which leaves out covered ones; buttons sharing a name appear once.
std::vector<std::string> ScriptRunner::tappableNames() {
    std::vector<std::string> names;
    for (const ScriptHost::Button& b : host_.buttons()) {
        if (!b.reachable) continue;
        const ScriptHost::Hit hit = host_.hitTest(b.bounds.x + b.bounds.width / 2, b.bounds.y + b.bounds.height / 2);
        if (!hit.button || *hit.button != b.id) continue;
        bool seen = false;
        for (const std::string& n : names) seen = seen || n == b.name;
        if (!seen) names.push_back(b.name);
    }
    return names;
}

void ScriptRunner::tap(const ScriptCommand& c) {
    const std::vector<ScriptHost::Button> buttons = host_.buttons();
    const ScriptHost::Button* chosen = nullptr;
    // The pointer refers into the local list, which therefore has to stay alive and unchanged
    // until the tap is done.
    for (const ScriptHost::Button& b : buttons)
        if (b.reachable && b.name == c.name) chosen = &b;  // the last drawn is on top
    const auto couldTap = [&] {
        const std::vector<std::string> names = tappableNames();
        return names.empty() ? std::string("no button could be tapped")
                             : "buttons that could be tapped: " + joined(names);
    };
    if (!chosen) fail(kUnmet, "a visible, touchable button " + jsonQuoted(c.name), "none; " + couldTap());
    // The touch goes to the centre: a button at x 100 with width 40 is tapped at x 120.
    const double x = chosen->bounds.x + chosen->bounds.width / 2;
    const double y = chosen->bounds.y + chosen->bounds.height / 2;
    // The hit test comes before any input, so when something covers the button the script fails
    // with that thing named and does not press it.
    const ScriptHost::Hit hit = host_.hitTest(x, y);
    if (!hit.button || *hit.button != chosen->id) {
        // The winner is named as closely as possible: a listed button by its name, an unlisted one
        // as "another button", anything else by the host's description, or "nothing" if that is
        // empty.
        std::string winner = hit.button ? "another button" : hit.description.empty() ? "nothing" : hit.description;
        if (hit.button) {
            for (const ScriptHost::Button& b : buttons)
                if (b.id == *hit.button) winner = "button " + jsonQuoted(b.name);
        }
        fail(kUnmet, "button " + jsonQuoted(c.name) + " to get the touch at " + point(x, y),
             winner + " getting it; " + couldTap());
    }
    tapAt(x, y);
}

void ScriptRunner::expectScreen(const ScriptCommand& c) {
    const std::vector<ScriptHost::Screen> screens = host_.screens();
    // Only the last screen in the list can satisfy the command; an older one of the right class
    // does not count. The full list below is built just for the message.
    if (!screens.empty()) {
        const ScriptHost::Screen& newest = screens.back();
        if (newest.className == c.name && newest.setUp && !newest.leaving) return;
    }
    std::string list;
    for (const ScriptHost::Screen& s : screens) {
        if (!list.empty()) list += ", ";
        list += s.className;
        if (s.leaving) list += " (leaving)";
        else if (!s.setUp) list += " (not set up)";
    }
    fail(kUnmet, "the newest screen to be a " + c.name + ", set up and not leaving",
         "currentMenuName " + jsonQuoted(host_.currentMenuName()) +
             ", screens on stage: " + (list.empty() ? std::string("none") : "[" + list + "]"));
}

void ScriptRunner::expect(const ScriptCommand& c) {
    // The condition is rebuilt from the operands' source text, so the diagnostic shows what the
    // script says and not the evaluated values.
    const std::string condition = c.subject.text + " " + std::string(ScriptComparison::text(c.op)) + " " + c.value.text;
    Value left, right;
    try {
        left = evaluator_.evaluate(c.subject);
        right = evaluator_.evaluate(c.value);
    } catch (ScriptFailure& f) {
        // An unmet failure during evaluation is reworded to name the whole condition. The catch is
        // by reference and `throw;` passes on the same object, so the new wording survives.
        if (f.exitCode == kUnmet) f.wanted = condition;
        throw;
    }
    std::string found = toJson(left);
    // A literal on the right already stands in the condition, so its value is not repeated. For `x
    // == 5` the message finds 3; for `x == y` it finds 3 against 5.
    if (c.value.kind != ScriptOperand::Kind::Literal) found += " against " + toJson(right);
    // Values of different kinds leave the expectation unmet, whereas an operator that does not
    // apply to the value is an error in the script.
    switch (ScriptComparison::compare(left, c.op, right)) {
        case ScriptComparison::Outcome::Holds: return;
        case ScriptComparison::Outcome::Fails: fail(kUnmet, condition, found);
        case ScriptComparison::Outcome::TypeMismatch:
            fail(kUnmet, condition, found + " (" + sortName(left) + ", not " + sortName(right) + ")");
        case ScriptComparison::Outcome::NotComparable:
            fail(kScriptError, "a comparison that applies to " + std::string(sortName(left)),
                 std::string(ScriptComparison::text(c.op)));
    }
}

void ScriptRunner::shot(const ScriptCommand& c) {
    const std::filesystem::path path(c.name);
    std::error_code ec;
    // A bare file name has no parent and skips this step. A folder that already exists sets no
    // error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) fail(kScriptError, "a folder for the shot " + jsonQuoted(c.name), ec.message());
    if (std::optional<std::string> problem = host_.saveScreenshot(c.name))
        fail(kScriptError, "the shot written to " + jsonQuoted(c.name), *problem);
}

void ScriptRunner::execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait:
        case K::Frames: frames(c.frames); return;
        case K::Tap: tap(c); return;
        case K::TapAt: tapAt(c.numbers[0], c.numbers[1]); return;
        // The press and the first move share a frame, and the release takes one more. A drag from
        // x 0 to x 100 over 4 frames moves to 25, 50, 75 and 100, and is released in the fifth.
        case K::Drag: {
            const double x1 = c.numbers[0], y1 = c.numbers[1], x2 = c.numbers[2], y2 = c.numbers[3];
            touch(InputEvent::Kind::TouchBegan, x1, y1);
            for (std::int64_t i = 1; i <= c.frames; ++i) {
                const double t = static_cast<double>(i) / static_cast<double>(c.frames);
                // The last move uses the given end point itself, so rounding in the interpolation
                // cannot leave it slightly off.
                if (i == c.frames) touch(InputEvent::Kind::TouchMoved, x2, y2);
                else touch(InputEvent::Kind::TouchMoved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
                frames(1);
            }
            touch(InputEvent::Kind::TouchEnded, x2, y2);
            frames(1);
            return;
        }
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
            touch(c.kind == K::TouchDown   ? InputEvent::Kind::TouchBegan
                  : c.kind == K::TouchMove ? InputEvent::Kind::TouchMoved
                                           : InputEvent::Kind::TouchEnded,
                  c.numbers[0], c.numbers[1]);
            frames(1);
            return;
        case K::Wheel: {
            InputEvent e;
            e.kind = InputEvent::Kind::Wheel;
            // The numbers are the delta alone or the delta, x and y. Without a place the last
            // touch position is used, (0, 0) before any touch. SessionRecorder leaves the place
            // out by the same rule, so the two must agree.
            const bool placed = c.numbers.size() >= 3;
            e.x = static_cast<float>(placed ? c.numbers[1] : pointerX_);
            e.y = static_cast<float>(placed ? c.numbers[2] : pointerY_);
            e.delta = static_cast<float>(c.numbers[0]);
            queue(std::move(e));
            frames(1);
            return;
        }
        case K::Type:
            // All characters are queued before the single frame step, so the whole text arrives
            // together however long it is.
            for (const std::string& ch : c.characters) {
                InputEvent e;
                e.kind = InputEvent::Kind::Text;
                e.text = ch;
                queue(std::move(e));
            }
            frames(1);
            return;
        case K::Key: {
            InputEvent e;
            e.kind = InputEvent::Kind::KeyDown;
            const auto [key, ctrl] = withoutCtrl(c.name);
            e.text = std::string(key);
            e.ctrl = ctrl;
            // Queued as a copy, because the same event is reused for the release one frame later
            // with its key and Ctrl state kept.
            queue(e);
            frames(1);
            e.kind = InputEvent::Kind::KeyUp;
            queue(std::move(e));
            frames(1);
            return;
        }
        case K::AppFocusLost:
        case K::AppFocusGained:
        case K::AppResize: {
            InputEvent e;
            e.kind = c.kind == K::AppFocusLost     ? InputEvent::Kind::FocusLost
                     : c.kind == K::AppFocusGained ? InputEvent::Kind::FocusGained
                                                   : InputEvent::Kind::Resize;
            if (c.kind == K::AppResize) {
                e.width = static_cast<int>(c.numbers[0]);
                e.height = static_cast<int>(c.numbers[1]);
            }
            queue(std::move(e));
            frames(1);
            return;
        }
        case K::ExpectScreen: expectScreen(c); return;
        case K::Expect: expect(c); return;
        case K::Set: {
            // The value is evaluated before the assignment, so if that fails the target is left as
            // it was.
            const Value v = evaluator_.evaluate(c.value);
            evaluator_.assign(*c.subject.expression, v);
            return;
        }
        // The result is dropped; the command is there for the call's effects.
        case K::Call: evaluator_.evaluate(c.subject); return;
        case K::Dump: {
            const Value v = evaluator_.evaluate(c.subject);
            out_ << c.line << ": " << c.subject.text << " = " << toJson(v) << '\n';
            // Flushed at once, so the value is already out if a later command brings the process
            // down.
            out_.flush();
            return;
        }
        case K::Shot: shot(c); return;
        case K::Events: {
            const Value payloads = Value::array(host_.eventPayloads(c.name));
            out_ << c.line << ": events " << c.name << " = " << toJson(payloads) << '\n';
            out_.flush();
            return;
        }
        case K::AllowErrors: allowErrors_ = true; return;
        case K::Quit: return;
    }
}

}  // namespace gld
