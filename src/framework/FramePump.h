#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "platform/loop/TimerQueue.h"

namespace gld {

// The framework's one clock: whoever owns the frame loop calls frame() once per display frame.
// Each frame, in order: the framework's tick engines advance by one tick (its own delayed calls
// first, then any engine an application adds), the timers due on the frame clock fire, then the
// per-frame callbacks run. The frame clock is frames × 1000 / 60 ms; it never reads the wall
// clock and never touches the game's own tween queue (which the game ticks twice a frame).
//
// Everything runs inside frame(), on the caller's thread; every callback runs inside the error
// boundary. Callbacks may add or remove callbacks: one removed during a frame does not run again,
// one added during a frame first runs in the next.
class FramePump {
public:
    using Callback = std::function<void()>;
    using Id = std::uint64_t;
    static constexpr double kFrameMs = 1000.0 / 60.0;

    FramePump() = default;
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    // A callback run once every frame, after the ticks and timers. Never 0.
    Id addFrameListener(Callback fn);
    void removeFrameListener(Id id);
    bool hasFrameListener(Id id) const { return listeners_.count(id) != 0; }

    // A tick engine advanced once every frame (a tween queue of the application's own).
    Id addTickEngine(Callback processCue);
    void removeTickEngine(Id id);

    // `fn` runs on the third tick from now, so on the third frame (one tick a frame).
    Id callOnNextFrame(Callback fn) { return callOnFrame(0, std::move(fn)); }
    // `fn` runs on tick frames + 2 from now (at least the third). Cancel with cancelCall.
    Id callOnFrame(int frames, Callback fn);
    void cancelCall(Id id);
    std::size_t pendingCalls() const { return calls_.size(); }

    // Timers on the frame clock (see TimerQueue for their rules).
    TimerId setTimeout(double delayMs, Callback fn) { return timers_.setTimeout(nowMs(), delayMs, std::move(fn)); }
    TimerId setInterval(double periodMs, Callback fn) { return timers_.setInterval(nowMs(), periodMs, std::move(fn)); }
    void cancelTimer(TimerId id) { timers_.cancel(id); }
    bool timerPending(TimerId id) const { return timers_.pending(id); }

    // One display frame.
    void frame();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    std::int64_t frames() const { return frames_; }
    double nowMs() const { return static_cast<double>(frames_) * kFrameMs; }

    // Drops every callback, call and timer and sets the clock back to 0 (tests).
    void reset();

private:
    struct Call {
        int ticksLeft;
        Callback fn;
    };
    static void runGuarded(const char* where, const Callback& fn);

    std::map<Id, Callback> listeners_;
    std::map<Id, Callback> engines_;
    std::map<Id, Call> calls_;
    TimerQueue timers_;
    Id nextId_ = 1;
    std::int64_t frames_ = 0;
};

}  // namespace gld
