/*
 * Turns window events into script commands while handing the same events to the game. offer()
 * stores what the window reports; release(), called once a frame, takes at most one command's
 * worth from the front, writes its line and pushes the events on; finish() closes the file. The
 * count of frames the file covers ties the two sides together: each command adds the number of
 * frames ScriptRunner steps for it, and idle stretches become `frames N` lines.
 */
#include "platform/script/SessionRecorder.h"

#include <algorithm>

#include "platform/base/Trace.h"
#include "platform/values/Json.h"
#include "platform/values/NumberFormat.h"

namespace gld {
namespace {

std::string num(double v) { return formatNumber(v); }

// A key name as a bare word when it is one, otherwise as a JSON string.
std::string keyWord(const std::string& name) {
    // "Space" stays bare, while "Ctrl+V" is quoted for its plus sign and an empty name becomes an
    // empty pair of quotes.
    const bool bare = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (bare) return name;
    std::string out;
    appendJsonString(out, name);
    return out;
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::filesystem::path& file, const Session& session) {
    // Binary mode keeps the line ends as written on every platform; an existing file is replaced.
    auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out) {
        Trace::line("record: cannot write " + file.string() + "; the session is not recorded");
        return nullptr;
    }
    return std::make_unique<SessionRecorder>(std::move(out), session);
}

// The arguments go on the second line, within the first five that argsNamedIn() searches.
SessionRecorder::SessionRecorder(std::unique_ptr<std::ostream> out, const Session& session) : out_(std::move(out)) {
    *out_ << "# A window session of Galdimere " << session.version << ", recorded with --record.\n"
          << kArgsPrefix << " --seed " << session.seed << " --window " << session.width << "x" << session.height << "\n"
          << "# Play it back with: galdimere --headless --script FILE (it takes the seed and the window size\n"
          << "# from the line above). Each command's frame is in its comment.\n";
    out_->flush();
}

// Passing written_ adds no idle frames, and after an explicit finish() this does nothing.
SessionRecorder::~SessionRecorder() { finish(written_); }

void SessionRecorder::offer(InputEvent event) {
    // Real key releases are dropped because release() makes its own one frame after the press.
    if (finished_ || event.kind == InputEvent::Kind::Quit || event.kind == InputEvent::Kind::KeyUp) return;
    raw_.push_back(std::move(event));
}

void SessionRecorder::write(std::int64_t frame, std::int64_t length, const std::string& command) {
    // Fills the idle gap first. With written_ at 10, a one-frame command at frame 15 writes
    // `frames 5`, then itself, and leaves written_ at 16.
    if (frame > written_) *out_ << "frames " << (frame - written_) << "\n";
    *out_ << command << "    # frame " << frame << "\n";
    // Flushing after each command keeps the recording usable up to this point if the session
    // crashes.
    out_->flush();
    written_ = frame + length;
    busyUntil_ = written_;
}

void SessionRecorder::release(std::int64_t frame, InputQueue& game) {
    if (finished_) return;
    // Stands before the busy check because this frame still belongs to the key press. The match is
    // exact, so a skipped frame number would lose the release.
    if (frame == keyUpFrame_) {
        InputEvent up;
        up.kind = InputEvent::Kind::KeyUp;
        up.text = keyUpName_;
        game.push(std::move(up));
        keyUpFrame_ = -1;
    }
    // While a command still occupies frames, later events wait in raw_ in their order of arrival.
    if (frame < busyUntil_ || raw_.empty()) return;
    using K = InputEvent::Kind;
    InputEvent e = std::move(raw_.front());
    raw_.pop_front();
    // Events of a kind that one command carries many of go together.
    auto gatherRun = [this](K kind) {
        std::vector<InputEvent> run;
        // Stops at the first event of another kind, so a move never overtakes the release that
        // came before it.
        while (!raw_.empty() && raw_.front().kind == kind) {
            run.push_back(std::move(raw_.front()));
            raw_.pop_front();
        }
        return run;
    };
    switch (e.kind) {
        case K::TouchBegan:
        case K::TouchMoved:
        case K::TouchEnded: {
            if (e.kind == K::TouchMoved) {
                // Only the last of the waiting moves is kept, for the file and the game alike; the
                // positions between reach neither.
                std::vector<InputEvent> more = gatherRun(K::TouchMoved);
                if (!more.empty()) e = std::move(more.back());
            }
            const char* word = e.kind == K::TouchBegan   ? "touch-down"
                               : e.kind == K::TouchMoved ? "touch-move"
                                                         : "touch-up";
            // Mirrors the pointer position ScriptRunner will hold at this point of the replay;
            // only touches change it, on both sides.
            pointerX_ = e.x;
            pointerY_ = e.y;
            write(frame, 1, std::string(word) + " " + num(e.x) + " " + num(e.y));
            game.push(std::move(e));
            return;
        }
        case K::Wheel: {
            // Compared as floats, since that is what the replayed event will carry.
            const bool atPointer = static_cast<float>(pointerX_) == e.x && static_cast<float>(pointerY_) == e.y;
            write(frame, 1, "wheel " + num(e.delta) + (atPointer ? "" : " " + num(e.x) + " " + num(e.y)));
            game.push(std::move(e));
            return;
        }
        case K::Text: {
            std::vector<InputEvent> run = gatherRun(K::Text);
            // The file gets one joined string, but the game still receives the pieces as separate
            // events.
            run.insert(run.begin(), std::move(e));
            std::string text;
            for (const InputEvent& t : run) text += t.text;
            std::string quoted;
            appendJsonString(quoted, text);
            write(frame, 1, "type " + quoted);
            for (InputEvent& t : run) game.push(std::move(t));
            return;
        }
        case K::KeyDown:
            // Two frames are reserved: a key pressed in frame 20 is released in 21, and the next
            // command can start in 22.
            write(frame, 2, "key " + keyWord((e.ctrl ? "Ctrl+" : "") + e.text));
            keyUpFrame_ = frame + 1;
            keyUpName_ = e.text;
            game.push(std::move(e));
            return;
        case K::FocusLost:
        case K::FocusGained:
            write(frame, 1, e.kind == K::FocusLost ? "app focus-lost" : "app focus-gained");
            game.push(std::move(e));
            return;
        case K::Resize: {
            std::vector<InputEvent> more = gatherRun(K::Resize);
            if (!more.empty()) e = std::move(more.back());
            // Clamped before both the write and the push, so that a window reported as 0 by 0 is 1
            // by 1 in the file and in the game.
            e.width = std::max(e.width, 1);
            e.height = std::max(e.height, 1);
            write(frame, 1, "app resize " + std::to_string(e.width) + " " + std::to_string(e.height));
            game.push(std::move(e));
            return;
        }
        case K::TextEditing:
            // An input method's unfinished text only shows while it is typed; what it commits
            // arrives as text, which is what the script records.
            game.push(std::move(e));
            // No command is written and busyUntil_ stays put, so the next event can go out at the
            // next call.
            return;
        case K::KeyUp:
        case K::Quit: return;
    }
}

std::vector<std::string> SessionRecorder::argsNamedIn(const std::filesystem::path& script) {
    std::ifstream in(script, std::ios::binary);
    std::string line;
    const std::string prefix = kArgsPrefix;
    // Looks at five lines at most and gives up at one longer than 4096 bytes, so a large file that
    // is no script is not searched through.
    for (int i = 0; i < 5 && std::getline(in, line); ++i) {
        if (line.size() > 4096) break;
        if (line.rfind(prefix, 0) != 0) continue;
        std::vector<std::string> args;
        std::string word;
        // Runs one step past the end and treats it as a blank, which closes the last word: "#
        // args: --seed 7" gives "--seed" and "7".
        for (std::size_t p = prefix.size(); p <= line.size(); ++p) {
            const char c = p < line.size() ? line[p] : ' ';
            if (c == ' ' || c == '\t' || c == '\r') {
                if (!word.empty()) args.push_back(std::move(word));
                // A moved-from string has unspecified contents, so it is cleared before the next
                // word.
                word.clear();
            } else {
                word += c;
            }
        }
        return args;
    }
    return {};
}

void SessionRecorder::finish(std::int64_t frames, const std::vector<std::string>& closing) {
    if (finished_) return;
    finished_ = true;
    // The count cannot fall below what is already written, as when a session ends between a key's
    // press and release. With 100 written and 130 given, `frames 30` is added.
    frames = std::max(frames, written_);
    if (frames > written_) *out_ << "frames " << (frames - written_) << "\n";
    *out_ << "# The session ended here, after " << frames << " frames.\n";
    for (const std::string& line : closing) *out_ << line << "\n";
    out_->flush();
}

}  // namespace gld
