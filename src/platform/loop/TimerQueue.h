#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace gld {

using TimerId = std::uint64_t;

// One-shot and repeating millisecond timers on the virtual clock.
// - A timer due at t fires in the first frame whose time is at or after t.
// - A timer made while timers are being dispatched fires no earlier than the next frame.
// - A repeating timer fires at most once a frame and does not catch up: its next due time is
//   counted from the frame it fired in.
// - A timer with an owner does nothing once the owner is gone.
class TimerQueue {
public:
    TimerId setTimeout(double nowMs, double delayMs, std::function<void()> fn, std::weak_ptr<const void> owner = {},
                       bool hasOwner = false);
    TimerId setInterval(double nowMs, double periodMs, std::function<void()> fn, std::weak_ptr<const void> owner = {},
                        bool hasOwner = false);
    // Cancelling an unknown or spent id does nothing. Safe from inside a timer callback.
    void cancel(TimerId id);
    bool pending(TimerId id) const;
    std::size_t size() const { return timers_.size(); }
    void clear();

    // Fires, in order of due time then of creation, every timer due at nowMs.
    // Each callback runs inside the error boundary.
    void runDue(double nowMs);

private:
    struct Timer {
        double due = 0;
        double period = 0;  // 0 for one-shot
        std::function<void()> fn;
        std::weak_ptr<const void> owner;
        bool hasOwner = false;
        std::uint64_t generation = 0;  // dispatch round in which it was made
    };
    TimerId add(double due, double period, std::function<void()> fn, std::weak_ptr<const void> owner, bool hasOwner);

    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    std::uint64_t round_ = 0;
    bool dispatching_ = false;
};

}  // namespace gld
