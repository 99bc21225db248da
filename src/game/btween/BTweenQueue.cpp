/*
 * Keeps running tweens in start order and gives them their ticks. BTween::start() and stop() come
 * in through append() and remove(), often from callbacks in the middle of processCue(), so list_
 * may change while it is being walked. cursor_ holds the index of the next tween to tick, and
 * passing_ tells remove() when that index needs correcting.
 */
#include "game/btween/BTweenQueue.h"

#include <limits>
#include <string>

#include "platform/base/Trace.h"
#include "platform/values/Value.h"

namespace gld {

std::shared_ptr<BTweenQueue> BTweenQueue::create() { return std::make_shared<BTweenQueue>(Key{}); }

const std::shared_ptr<BTweenQueue>& BTweenQueue::processWide() {
    static const std::shared_ptr<BTweenQueue> q = create();
    return q;
}

// Clears the queued mark of tweens that others still hold and releases their targets.
BTweenQueue::~BTweenQueue() { dropAll(); }

std::shared_ptr<BTween> BTweenQueue::create(TweenTarget target, double frames, std::string_view transition,
                                            double pause) {
    auto t = std::make_shared<BTween>(BTween::Key{}, std::move(target), frames, transition, pause);
    // Held weakly, so a tween never keeps its queue alive.
    t->queue_ = weak_from_this();
    return t;
}

void BTweenQueue::append(std::shared_ptr<BTween> t) {
    t->queued_ = true;
    t->target_.retain();
    list_.push_back(std::move(t));
}

void BTweenQueue::remove(BTween& t) {
    if (!t.queued_) return;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].get() != &t) continue;
        std::shared_ptr<BTween> hold = std::move(list_[i]);  // it may be the last owner
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
        // The cursor is already past the tween being ticked. With A, B, C and A ticking at index
        // 0, cursor_ is 1; if A stops, B slides to index 0 and cursor_ must follow it or B misses
        // its tick. Removing C changes nothing.
        if (passing_ && i < cursor_) --cursor_;
        t.queued_ = false;
        t.target_.release();
        return;
    }
    t.queued_ = false;
}

std::size_t BTweenQueue::dropAll() {
    std::vector<std::shared_ptr<BTween>> dropped;
    // Emptied by a swap first, so the loop below walks a private list. During a pass, cursor_ = 0
    // lets tweens started afterwards still be reached.
    dropped.swap(list_);
    cursor_ = 0;
    for (const auto& t : dropped) {
        t->queued_ = false;
        t->target_.release();
    }
    return dropped.size();
}

void BTweenQueue::processCue() {
    if (passing_) {
        Trace::line("BTween.processCue called during a pass is ignored");
        return;
    }
    // The queue stays alive through its own pass even if a callback lets its owner go.
    const std::shared_ptr<BTweenQueue> self = shared_from_this();
    // The destructor also runs when a callback throws; otherwise passing_ would stay true and
    // later passes would be ignored. Being declared after self, it runs while the queue still
    // exists.
    struct Pass {
        BTweenQueue& q;
        explicit Pass(BTweenQueue& c) : q(c) {
            q.passing_ = true;
            q.cursor_ = 0;
        }
        ~Pass() {
            q.passing_ = false;
            q.cursor_ = 0;
        }
    } pass(*this);
    while (cursor_ < list_.size()) {
        std::shared_ptr<BTween> t = list_[cursor_];  // keeps it alive through its callbacks
        ++cursor_;
        t->tick();
    }
}

void BTweenQueue::removeFromCue(const std::shared_ptr<BTween>& tween) {
    if (tween) tween->stop();
}

void BTweenQueue::removeTargetFromCue(const TweenTarget& target) {
    // Works on a copy of the matches, since each stop() erases from list_.
    for (const std::shared_ptr<BTween>& t : getAllTargetTweens(target)) t->stop();
}

std::vector<std::shared_ptr<BTween>> BTweenQueue::getAllTargetTweens(const TweenTarget& target) const {
    std::vector<std::shared_ptr<BTween>> found;
    for (const auto& t : list_)
        if (t->target_.sameObject(target)) found.push_back(t);
    return found;
}

void BTweenQueue::killCue() {
    const std::size_t n = dropAll();
    Trace::line("BTween.killCue executed. " + std::to_string(n) + " tweens disposed.");
}

std::shared_ptr<BTween> BTweenQueue::callOnNextFrame(Callback fn) { return callOnFrame(1, std::move(fn)); }

std::shared_ptr<BTween> BTweenQueue::callOnFrame(double frames, Callback fn) {
    Value record = Value::object();
    record.set("tick", 0);
    const int whole = BTween::wholeTickCount(frames);
    // Added as a double so the sum cannot overflow int. For frames = 10 the length is 11 and fn
    // runs on tick 12; 0 gives a length of 1, raised to 2, so tick 3.
    const double length = whole < std::numeric_limits<int>::max() ? whole + 1.0 : whole;
    std::shared_ptr<BTween> t = create(std::move(record), length);
    // The dummy property must really change, or the tween would have no animations and complete on
    // its first tick.
    t->animate("tick", 1);
    t->onComplete = std::move(fn);
    t->start();
    return t;
}

}  // namespace gld
