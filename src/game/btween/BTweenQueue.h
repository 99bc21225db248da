#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "game/btween/BTween.h"

namespace gld {

// One queue of BTweens and the ticks that move them. The process has one (processWide(), which the
// display root ticks twice a display frame and the static BTween calls use); a headless duel, or a
// test, makes its own with create() and ticks it on its own clock, so its tweens never move with
// the game's and the game's never with it.
//
// A tween belongs to the queue that made it (BTween::create: the process-wide one;
// BTweenQueue::create(target, ...): this one) and start() appends it there. A queue that goes away
// drops its tweens as killCue does, without callbacks and without a trace; a tween of a queue that
// has gone never starts again.
class BTweenQueue : public std::enable_shared_from_this<BTweenQueue> {
    struct Key {
        explicit Key() = default;
    };

public:
    using Callback = BTween::Callback;

    static std::shared_ptr<BTweenQueue> create();
    static const std::shared_ptr<BTweenQueue>& processWide();
    explicit BTweenQueue(Key) {}
    ~BTweenQueue();
    BTweenQueue(const BTweenQueue&) = delete;
    BTweenQueue& operator=(const BTweenQueue&) = delete;

    // A tween of this queue, not yet started (arguments as BTween::create).
    std::shared_ptr<BTween> create(TweenTarget target, double frames, std::string_view transition = BTween::LINEAR,
                                   double pause = 0);

    // One tick for every queued tween (the pass rules of BTween). A call during this queue's own
    // pass is ignored with a trace; another queue may be ticked from inside a pass.
    void processCue();
    void removeFromCue(const std::shared_ptr<BTween>& tween);
    void removeTargetFromCue(const TweenTarget& target);
    std::vector<std::shared_ptr<BTween>> getAllTargetTweens(const TweenTarget& target) const;
    // Empties the queue without callbacks and traces how many tweens it dropped.
    void killCue();
    std::size_t cueLength() const { return list_.size(); }
    // `fn` runs on the third tick from now; on tick frames + 2 from now (at least the third).
    std::shared_ptr<BTween> callOnNextFrame(Callback fn);
    std::shared_ptr<BTween> callOnFrame(double frames, Callback fn);

private:
    friend class BTween;
    void append(std::shared_ptr<BTween> t);
    void remove(BTween& t);
    std::size_t dropAll();

    // In the order of start() calls. `cursor_` is the index of the next tween a running pass will
    // tick: removing an entry before it moves it back one, so the pass neither skips nor repeats a
    // tween when the queue changes under it.
    std::vector<std::shared_ptr<BTween>> list_;
    std::size_t cursor_ = 0;
    bool passing_ = false;
};

}  // namespace gld
