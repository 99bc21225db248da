/*
 * Runs the game one logic tick at a time: the clock moves first, so input and timers see the new
 * time, and the display phases follow when enough ticks have built up. Callbacks run inside
 * ErrorBoundary::guard. TimerOwner hands its timers to the same loop with a shared token that
 * expires with the owner, and keeps their ids so that it can cancel them.
 */
#include "platform/loop/Loop.h"

#include "platform/base/ErrorBoundary.h"

namespace gld {

Loop& Loop::main() {
    // Never destroyed: objects held by other statics may still cancel their timers at exit.
    static Loop* loop = new Loop();
    return *loop;
}

void Loop::setFrameRate(double fps) {
    if (!(fps == fps)) fps = 0;  // NaN
    frameRate_ = fps;
}

void Loop::step() {
    clock_.advance();
    const double now = clock_.nowMs();
    if (input_) ErrorBoundary::guard("input", input_);
    timers_.runDue(now);

    if (suspended_ || frameRate_ <= 0) return;
    frameAccumulator_ += 1.0;
    const double ticksPerFrame = VirtualClock::kTicksPerSecond / frameRate_;
    // At 40 frames a second a frame takes 1.5 ticks, so frames fall on ticks 2, 3, 5 and 6. The
    // tiny allowance stops rounding from putting a frame off by a tick.
    if (frameAccumulator_ + 1e-9 < ticksPerFrame) return;
    frameAccumulator_ -= ticksPerFrame;
    // Above 60 frames a second the leftover would grow with every tick; dropping it leaves one
    // frame a tick and no backlog.
    if (frameAccumulator_ < 0 || frameAccumulator_ > ticksPerFrame) frameAccumulator_ = 0;

    // The first frame has no earlier one to measure from, so it counts as one tick.
    const double dt = displayFrames_ == 0 ? 1.0 / VirtualClock::kTicksPerSecond : (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    ++displayFrames_;
    if (enterFrame_) ErrorBoundary::guard("enter frame", enterFrame_);
    if (animation_) ErrorBoundary::guard("animation clock", [&] { animation_(dt); });
    if (tweens_) ErrorBoundary::guard("tweens", [&] { tweens_(dt); });
}

Loop::ListenerId Loop::addFocusListener(FocusListener l) {
    const ListenerId id = nextListener_++;
    focus_.emplace(id, std::move(l));
    return id;
}

void Loop::removeFocusListener(ListenerId id) { focus_.erase(id); }

void Loop::dispatchFocus(bool focused) {
    // Listeners added or removed by a listener take effect for the next event.
    auto snapshot = focus_;
    for (auto& entry : snapshot) {
        // Iterating over the copy stays valid when listeners change the map; this lookup skips one
        // that an earlier listener has just removed.
        if (!focus_.count(entry.first)) continue;
        FocusListener& l = entry.second;
        ErrorBoundary::guard("focus event", [&] { l(focused); });
    }
}

void Loop::reset() {
    clock_.reset();
    timers_.clear();
    input_ = nullptr;
    enterFrame_ = nullptr;
    animation_ = nullptr;
    tweens_ = nullptr;
    frameRate_ = 60;
    frameAccumulator_ = 0;
    lastFrameMs_ = 0;
    suspended_ = false;
    displayFrames_ = 0;
    gcRequests_ = 0;
    // nextListener_ keeps counting, so an id from before the reset cannot remove a listener added
    // after it.
    focus_.clear();
}

TimerId TimerOwner::setTimeout(double delayMs, std::function<void()> fn) {
    prune();
    const TimerId id = loop_->timers().setTimeout(loop_->nowMs(), delayMs, std::move(fn), alive_, true);
    ids_[id] = true;
    return id;
}

TimerId TimerOwner::setInterval(double periodMs, std::function<void()> fn) {
    prune();
    const TimerId id = loop_->timers().setInterval(loop_->nowMs(), periodMs, std::move(fn), alive_, true);
    ids_[id] = true;
    return id;
}

void TimerOwner::cancel(TimerId id) {
    loop_->timers().cancel(id);
    ids_.erase(id);
}

void TimerOwner::prune() {
    // One-shot timers that have fired leave their ids behind; from 64 entries on, each new timer
    // first sweeps out those no longer pending.
    if (ids_.size() < 64) return;
    for (auto it = ids_.begin(); it != ids_.end();) {
        if (loop_->timers().pending(it->first)) ++it;
        else it = ids_.erase(it);
    }
}

void TimerOwner::cancelAll() {
    for (auto& [id, _] : ids_) loop_->timers().cancel(id);
    ids_.clear();
}

}  // namespace gld
