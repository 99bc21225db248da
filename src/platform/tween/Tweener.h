#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenCallback.h"
#include "platform/tween/TweenTarget.h"

namespace gld {

// The time-based tweens: durations and delays in seconds, easing curves by name, curved paths and
// completion callbacks (see Tween). The game's instance is Tweener::main(), which the loop's tween
// phase advances once per display frame by the seconds the frame took.
//
// Timing: a tween made between two advances starts counting at the next advance (that advance
// moves it by nothing), so a tween made anywhere in a frame's work runs from that frame's time.
// A tween made during an advance (from a callback) joins for the next advance, which moves it by
// its full step. Tweens are advanced in the order they were made.
//
// A new tween of a property replaces the running tween of that property on the same target: when
// the new one starts (its delay over) it takes the property over, and a tween left with nothing
// to move is dropped without callbacks. Tweens of other properties, and tweens of the property
// that are still waiting out their delay, go on.
//
// Callbacks run inside advanceTime; they may make, kill or remove tweens. An exception from a
// callback is traced and swallowed, and the other tweens go on.
class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The process-wide instance the loop advances.
    static Tweener& main();

    // A new tween of `target` lasting `seconds`; set it up with the calls of Tween before the next
    // advance.
    std::shared_ptr<Tween> tween(TweenTarget target, double seconds);
    // Calls `fn` once after `seconds` (a tween with nothing to move). Kill it to cancel.
    std::shared_ptr<Tween> delayedCall(double seconds, TweenCallback fn);

    // Moves every tween on by `seconds` (not-a-number or negative: 0).
    void advanceTime(double seconds);

    // Tweens not yet finished, waiting ones included.
    std::size_t size() const;
    bool isTweening(const TweenTarget& target) const;
    bool isTweening(const TweenTarget& target, std::string_view property) const;
    // Kills every tween of the target; returns how many.
    std::size_t removeTweens(const TweenTarget& target);
    // Takes one property away from the target's tweens (those left with nothing to move are
    // killed); returns how many tweens lost it.
    std::size_t removeTweens(const TweenTarget& target, std::string_view property);
    // Kills every tween.
    void removeAll();

private:
    friend class Tween;
    // A starting tween takes its properties over from the other running tweens of its target.
    void takeOver(Tween& starting);
    void compact();
    template <class F>
    void forEachLive(F&& f) const;

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> joining_;  // made during an advance
    bool advancing_ = false;
};

}  // namespace gld
