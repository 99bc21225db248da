#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/loop/InputEvent.h"

namespace gld {

// Records a window session as a scripted-play file (see docs/scripted-play.md) that
// `galdimere --headless --script FILE` plays back to the same screens and records.
//
// Real input does not come in the shapes of script commands, so the recorder stands between the
// window and the game and hands the game its input exactly as the commands it writes will hand it
// to the replay: one command a frame at most (a key press takes two: down, then up), so events
// that come together reach the game a frame or two apart, moves within one frame count as the
// last of them, and the key's real release is not waited for. Recorded and replayed run then see
// the same events in the same frames. Commands written: touch-down, touch-move, touch-up, wheel
// (with its place), type, key, app focus-lost, app focus-gained and app resize, with `frames N`
// between them and each command's frame number in a comment.
class SessionRecorder {
public:
    struct Session {
        std::uint64_t seed = 1;
        int width = 800;  // the window's drawable at the start, in pixels
        int height = 600;
        std::string version;  // "1.1.0.0"
    };

    // Null, with a trace line, when the file cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::filesystem::path& file, const Session& session);
    SessionRecorder(std::unique_ptr<std::ostream> out, const Session& session);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // An event as the window reports it (stage units, pixels for resizes).
    void offer(InputEvent event);
    // Moves the events of frame `frame` (the count of frames run before it) into `game`, writing
    // the command that gives them. Call once a frame, in order, before the frame runs.
    void release(std::int64_t frame, InputQueue& game);
    // Ends the file after `frames` frames with `closing` lines (expectations of where the session
    // ended). Later calls do nothing; the destructor finishes with no closing lines.
    void finish(std::int64_t frames, const std::vector<std::string>& closing = {});

    // The first frame a new command may start in (a key press takes two frames).
    std::int64_t busyUntil() const { return busyUntil_; }

    // The header line that carries the run's options: "# args: --seed N --window WxH".
    static constexpr const char* kArgsPrefix = "# args:";
    // The arguments of such a line among a script's first five lines (split at blanks), or none.
    static std::vector<std::string> argsNamedIn(const std::filesystem::path& script);

private:
    void write(std::int64_t frame, std::int64_t length, const std::string& command);

    std::unique_ptr<std::ostream> out_;
    std::deque<InputEvent> raw_;
    std::int64_t written_ = 0;    // frames the file accounts for so far
    std::int64_t busyUntil_ = 0;  // the first frame a new command may start in
    std::int64_t keyUpFrame_ = -1;
    std::string keyUpName_;
    double pointerX_ = 0, pointerY_ = 0;  // where the replay's wheel goes by default
    bool finished_ = false;
};

}  // namespace gld
