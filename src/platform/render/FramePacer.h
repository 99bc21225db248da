#pragma once

namespace gld {

// Turns real time into fixed logic ticks, so that how fast the window renders never changes how fast
// the game runs. Each rendered frame asks how many 60 Hz ticks are due:
// - frames that arrive a whisker early or late (vsync jitter, within a quarter of a millisecond of a
//   whole number of ticks) count as that whole number, so a 60 Hz monitor gets exactly one tick a frame;
// - faster monitors get a tick on some frames only (144 Hz: 60 ticks over 144 frames), slower ones
//   several (30 Hz: two a frame);
// - catch-up is capped (at most 4 ticks a frame); the backlog beyond the cap is dropped, so a slow
//   machine runs the game slower rather than spiralling;
// - after a stall (more than 250 ms since the last frame: loading, a dragged window, a debugger) one
//   tick runs and the rest is forgotten; while minimised no tick runs and nothing piles up.
// Real time comes from the caller (steadyNowMs() in the window loop, a fake clock in tests).
class FramePacer {
public:
    static constexpr double kTickMs = 1000.0 / 60.0;
    static constexpr int kMaxTicksPerFrame = 4;
    static constexpr double kStallMs = 250.0;
    static constexpr double kSnapMs = 0.25;

    FramePacer() = default;

    // Ticks to run for a frame at real time `nowMs`. The first call starts the count and runs none.
    int advance(double nowMs, bool minimised = false);
    // Forget the past (after loading, or when the window comes back): the next frame starts afresh.
    void reset();

    // Time owed to the next tick, 0 ≤ lag < one tick (for interpolating a frame, if wanted).
    double lagMs() const { return lag_; }
    // How long after real time `nowMs` the next tick falls due (0 when it is due already, or before
    // the first frame), so the window loop can sleep instead of asking again and again.
    double msUntilNextTick(double nowMs) const;

    // A monotonic real clock in milliseconds, for the window loop only; never for game logic.
    static double steadyNowMs();

private:
    bool started_ = false;
    double last_ = 0;
    double lag_ = 0;
};

}  // namespace gld
