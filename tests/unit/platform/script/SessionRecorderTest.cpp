/*
 * Plays made-up window sessions through a SessionRecorder and checks that the script it writes
 * makes a replay deliver the same input, frame by frame. The record() helper offers each frame's
 * events, releases that frame into a queue and keeps a text description of what came out, together
 * with the finished script. The first test runs that script in a FakeGame and compares its frame
 * texts with the recorded ones. The second covers a session without events and reading the run's
 * arguments back from a script file.
 */
#include "platform/script/SessionRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScriptTestSupport.h"

namespace gld {
namespace {

using K = InputEvent::Kind;
using gld::testing::describe;
using gld::testing::FakeGame;

InputEvent ev(K kind, float x = 0, float y = 0, std::string text = {}, float delta = 0) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.text = std::move(text);
    e.delta = delta;
    return e;
}
InputEvent resize(int w, int h) {
    InputEvent e;
    e.kind = K::Resize;
    e.width = w;
    e.height = h;
    return e;
}

// What a window session delivers, frame by frame: the events the window reports before each frame.
using Session = std::vector<std::vector<InputEvent>>;

// The two halves of the comparison: the script goes into the replay, and the frames are what the
// replay must reproduce.
struct Recorded {
    std::string script;
    std::vector<std::string> frames;  // what the recorded game saw, frame by frame
};

// Runs for at least session.size() + extraFrames frames, so the script also covers quiet time
// after the last event.
Recorded record(const Session& session, std::int64_t extraFrames = 5) {
    auto stream = std::make_unique<std::ostringstream>();
    // Taken before the move below, since the recorder then holds the stream; the text is copied
    // out inside the block, while the recorder is still alive.
    std::ostringstream* text = stream.get();
    SessionRecorder::Session s;
    s.seed = 42;
    s.width = 1024;
    s.height = 768;
    s.version = "1.1.0.0";
    Recorded r;
    {
        SessionRecorder recorder(std::move(stream), s);
        const std::int64_t total = static_cast<std::int64_t>(session.size()) + extraFrames;
        std::int64_t frame = 0;
        // busyUntil() is asked again on each pass because it may lie beyond the planned total.
        // Events held back by the recorder are then still released and recorded before finish().
        for (; frame < total || frame < recorder.busyUntil(); ++frame) {
            if (frame < static_cast<std::int64_t>(session.size()))
                for (const InputEvent& e : session[static_cast<std::size_t>(frame)]) recorder.offer(e);
            // A new queue for each frame, so the description holds just what this frame released,
            // and an empty frame still adds an entry.
            InputQueue game;
            recorder.release(frame, game);
            std::vector<InputEvent> seen;
            while (!game.empty()) seen.push_back(game.pop());
            r.frames.push_back(describe(seen));
        }
        // After the loop, frame equals the number of frames released, one past the index of the
        // last.
        recorder.finish(frame, {"expect stageWC == 400"});
        r.script = text->str();
    }
    return r;
}

// The recorded game and the replay see the same events in the same frames, whatever comes
// together: a click within one frame, a drag with many moves a frame, typing with its key
// presses, keys pressed in a row, the wheel away from the last touch, resizes and focus.
TEST(SessionRecorder, TheReplayGetsWhatTheRecordedGameGot) {
    // Forty frames, empty except for those filled below; the gaps must come out as waits of the
    // right length for the frame texts to line up.
    Session s(40);
    s[2] = {ev(K::TouchBegan, 100.5f, 200.25f), ev(K::TouchEnded, 100.5f, 200.25f)};
    s[6] = {ev(K::TouchBegan, 10, 10), ev(K::TouchMoved, 11, 12), ev(K::TouchMoved, 13.125f, 14)};
    s[7] = {ev(K::TouchMoved, 20, 20), ev(K::TouchEnded, 20, 21)};
    // The text "i", a two-byte UTF-8 character and "#" must join into one type command. The "#" is
    // there because the script also uses that sign to start its notes.
    s[10] = {ev(K::KeyDown, 0, 0, "S"), ev(K::Text, 0, 0, "S"), ev(K::KeyUp, 0, 0, "S"),
             ev(K::KeyDown, 0, 0, "i"), ev(K::Text, 0, 0, "i"), ev(K::Text, 0, 0, "\xC3\x86"),
             ev(K::Text, 0, 0, "#")};
    // A key name with a space and one that is itself a quotation mark put the script's quoting to
    // the test.
    s[11] = {ev(K::KeyDown, 0, 0, "Left Shift"), ev(K::KeyDown, 0, 0, "\""), ev(K::Wheel, 300, 40, {}, 2.5f)};
    // The touch ended at 20, 21 in frame 7, so this wheel turn needs no position, unlike the one
    // at 300, 40.
    s[20] = {ev(K::Wheel, 20, 21, {}, -1), resize(1000, 700), resize(1200, 900), ev(K::FocusLost),
             ev(K::FocusGained),           ev(K::Quit)};
    const Recorded r = record(s);

    EXPECT_NE(r.script.find("# args: --seed 42 --window 1024x768\n"), std::string::npos) << r.script;
    EXPECT_NE(r.script.find("touch-down 100.5 200.25    # frame 2\n"), std::string::npos) << r.script;
    EXPECT_NE(r.script.find("touch-move 20 20    # frame 7"), std::string::npos) << "moves waiting together: the last";
    EXPECT_EQ(r.script.find("touch-move 11 12"), std::string::npos);
    EXPECT_NE(r.script.find("key \"Left Shift\""), std::string::npos) << r.script;
    EXPECT_NE(r.script.find("type \"i\xC3\x86#\""), std::string::npos) << r.script;
    EXPECT_NE(r.script.find("wheel 2.5 300 40"), std::string::npos) << "away from the last touch: placed";
    EXPECT_NE(r.script.find("wheel -1    #"), std::string::npos) << "where the last touch was: as written";
    EXPECT_NE(r.script.find("app resize 1200 900"), std::string::npos) << "resizes in a row: the last";
    EXPECT_EQ(r.script.find("KeyUp"), std::string::npos);
    EXPECT_NE(r.script.find("expect stageWC == 400\n"), std::string::npos);

    FakeGame g;
    // The names that the KeyDown events above use, given to the fake host so that the replay can
    // press them.
    g.host.keys = {"S", "i", "Left Shift", "\""};
    ASSERT_EQ(g.run(r.script), 0) << g.err.str() << "\n" << r.script;
    EXPECT_EQ(g.frameTexts(), r.frames) << r.script;
}

TEST(SessionRecorder, AnEmptySessionWaitsItsFramesAndTheHeaderCarriesTheRunsArgs) {
    // 3 session frames and 7 extra ones make the 10 frames expected from the replay.
    const Recorded r = record(Session(3), 7);
    FakeGame g;
    ASSERT_EQ(g.run(r.script), 0) << g.err.str();
    EXPECT_EQ(g.host.frames.size(), 10u);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "gld_recorder_args_test.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // argsNamedIn reads it.
    std::ofstream(file) << r.script;
    EXPECT_EQ(SessionRecorder::argsNamedIn(file), (std::vector<std::string>{"--seed", "42", "--window", "1024x768"}));
    std::ofstream(file) << "wait 10\n# args: --seed 3\n";
    EXPECT_EQ(SessionRecorder::argsNamedIn(file), (std::vector<std::string>{"--seed", "3"}));
    // Here the args stand on the sixth line, too late to be found; in the case before they stood
    // on the second.
    std::ofstream(file) << "wait 10\n\n\n\n\n# args: --seed 3\n";
    EXPECT_TRUE(SessionRecorder::argsNamedIn(file).empty()) << "only the first lines count";
    std::filesystem::remove(file);
    EXPECT_TRUE(SessionRecorder::argsNamedIn(file).empty());
}

}  // namespace
}  // namespace gld
