#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/loop/TimerQueue.h"
#include "platform/loop/VirtualClock.h"

namespace gld {

// The one-threaded game loop. Each logic tick advances the virtual clock by 1/60 s and runs, in
// order: input events, due timers, and (when the frame rate says a display frame is due) the
// enter-frame handlers, the animation clock and the time-based tweens. Rendering is the caller's
// business and never changes how fast logic runs.
class Loop {
public:
    using Phase = std::function<void()>;
    using ClockPhase = std::function<void(double dtSeconds)>;
    using FocusListener = std::function<void(bool focused)>;
    using ListenerId = std::uint64_t;

    Loop() = default;
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // The process-wide loop the game runs on.
    static Loop& main();

    VirtualClock& clock() { return clock_; }
    const VirtualClock& clock() const { return clock_; }
    double nowMs() const { return clock_.nowMs(); }
    TimerQueue& timers() { return timers_; }

    // Convenience timers on this loop's clock.
    TimerId setTimeout(double delayMs, std::function<void()> fn) {
        return timers_.setTimeout(nowMs(), delayMs, std::move(fn));
    }
    TimerId setInterval(double periodMs, std::function<void()> fn) {
        return timers_.setInterval(nowMs(), periodMs, std::move(fn));
    }
    void cancel(TimerId id) { timers_.cancel(id); }

    void setInputPhase(Phase p) { input_ = std::move(p); }
    void setEnterFramePhase(Phase p) { enterFrame_ = std::move(p); }
    void setAnimationPhase(ClockPhase p) { animation_ = std::move(p); }
    void setTweenPhase(ClockPhase p) { tweens_ = std::move(p); }

    // Display frames per second (60 by default). At 0.1 the frame phases run every ten seconds
    // of virtual time; at 0 or below they stop. Timers keep their own time.
    void setFrameRate(double fps);
    double frameRate() const { return frameRate_; }
    // Stops or resumes the display frame phases (the shell's pause); timers keep running.
    void setFramesSuspended(bool s) { suspended_ = s; }
    bool framesSuspended() const { return suspended_; }
    std::int64_t displayFrames() const { return displayFrames_; }

    // One logic tick.
    void step();
    void run(std::int64_t ticks) {
        for (std::int64_t i = 0; i < ticks; ++i) step();
    }

    // Application focus events (window focus, the phone profiles' pause and resume).
    ListenerId addFocusListener(FocusListener l);
    void removeFocusListener(ListenerId id);
    void dispatchFocus(bool focused);

    // Garbage-collection hints have nothing to do in C++; they are counted for tests.
    void requestGarbageCollection() { ++gcRequests_; }
    std::int64_t gcRequests() const { return gcRequests_; }

    // Puts the loop back to its freshly made state (tests).
    void reset();

private:
    VirtualClock clock_;
    TimerQueue timers_;
    Phase input_, enterFrame_;
    ClockPhase animation_, tweens_;
    double frameRate_ = 60;
    double frameAccumulator_ = 0;  // in ticks
    double lastFrameMs_ = 0;
    bool suspended_ = false;
    std::int64_t displayFrames_ = 0;
    std::int64_t gcRequests_ = 0;
    std::map<ListenerId, FocusListener> focus_;
    ListenerId nextListener_ = 1;
};

// Owns the timers that an object makes: they are cancelled when the owner is destroyed or calls
// cancelAll(), so no timer ever fires into a freed object.
class TimerOwner {
public:
    explicit TimerOwner(Loop& loop = Loop::main()) : loop_(&loop) {}
    TimerOwner(const TimerOwner&) = delete;
    TimerOwner& operator=(const TimerOwner&) = delete;
    ~TimerOwner() { cancelAll(); }

    TimerId setTimeout(double delayMs, std::function<void()> fn);
    TimerId setInterval(double periodMs, std::function<void()> fn);
    void cancel(TimerId id);
    void cancelAll();
    bool pending(TimerId id) const { return loop_->timers().pending(id); }

private:
    void prune();
    Loop* loop_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<TimerId, bool> ids_;
};

}  // namespace gld
