#include "platform/loop/TimerQueue.h"

#include <algorithm>
#include <vector>

#include "platform/base/ErrorBoundary.h"

namespace gld {

TimerId TimerQueue::add(double due, double period, std::function<void()> fn, std::weak_ptr<const void> owner,
                        bool hasOwner) {
    const TimerId id = nextId_++;
    Timer t;
    t.due = due;
    t.period = period;
    t.fn = std::move(fn);
    t.owner = std::move(owner);
    t.hasOwner = hasOwner;
    // A timer made during dispatch belongs to the next round.
    t.generation = dispatching_ ? round_ + 1 : round_;
    timers_.emplace(id, std::move(t));
    return id;
}

TimerId TimerQueue::setTimeout(double nowMs, double delayMs, std::function<void()> fn, std::weak_ptr<const void> owner,
                               bool hasOwner) {
    if (!(delayMs > 0)) delayMs = 0;  // NaN and negatives mean "as soon as possible"
    return add(nowMs + delayMs, 0, std::move(fn), std::move(owner), hasOwner);
}

TimerId TimerQueue::setInterval(double nowMs, double periodMs, std::function<void()> fn,
                                std::weak_ptr<const void> owner, bool hasOwner) {
    if (!(periodMs > 0)) periodMs = 0;
    // A period of 0 still fires at most once a frame.
    return add(nowMs + periodMs, periodMs > 0 ? periodMs : 1e-9, std::move(fn), std::move(owner), hasOwner);
}

void TimerQueue::cancel(TimerId id) { timers_.erase(id); }

bool TimerQueue::pending(TimerId id) const { return timers_.count(id) != 0; }

void TimerQueue::clear() { timers_.clear(); }

void TimerQueue::runDue(double nowMs) {
    struct Due {
        double due;
        TimerId id;
    };
    std::vector<Due> due;
    for (const auto& [id, t] : timers_) {
        if (t.generation <= round_ && t.due <= nowMs + 1e-9) due.push_back({t.due, id});
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    dispatching_ = true;
    for (const Due& d : due) {
        auto it = timers_.find(d.id);
        if (it == timers_.end()) continue;  // cancelled by an earlier callback
        Timer& t = it->second;
        if (t.hasOwner && t.owner.expired()) {
            timers_.erase(it);
            continue;
        }
        std::function<void()> fn;
        if (t.period > 0) {
            fn = t.fn;  // keep the timer; the callback may cancel it
            t.due = nowMs + t.period;
            t.generation = round_ + 1;
        } else {
            fn = std::move(t.fn);
            timers_.erase(it);
        }
        ErrorBoundary::guard("timer", fn);
    }
    dispatching_ = false;
    ++round_;
    // Timers made during this round become eligible from the next frame.
    for (auto& [id, t] : timers_) {
        if (t.generation > round_) t.generation = round_;
    }
}

}  // namespace gld
