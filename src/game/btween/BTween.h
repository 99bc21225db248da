#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/TweenCallback.h"
#include "platform/tween/TweenTarget.h"

namespace gld {

class BTweenQueue;

// The game's own tween: it moves named numeric properties of a target (a display object, a record
// class, or a plain record) from the value each had when it was added to a target value, along an
// easing curve picked by name, over a whole number of ticks. It has no clock: one tween queue for
// the whole process holds every running tween, and each processCue() gives every queued tween one
// tick. The display root calls processCue() twice a display frame, so the game runs 120 ticks a
// second and a tween of 60 ticks lasts half a second. That queue is BTweenQueue::processWide(); the
// static queue calls below are its own. A queue of its own (BTweenQueue::create) holds the tweens
// it makes and ticks them on its owner's clock.
//
//   auto t = BTween::create(logo, 60, BTween::EASE_OUT, 30);
//   t->fadeTo(0);
//   t->onComplete = [] { ... };
//   t->start();
//
// A tween of N ticks after a pause of P: ticks 1..P count the pause down (onStart on tick P when
// P ≥ 1), ticks P+1..P+N move the properties (the target is reached on tick P+N), and tick P+N+1
// sets the targets once more and completes the tween: it leaves the queue, then onComplete runs.
// A looping tween spends N+1 ticks a cycle and starts each cycle again from the captured start
// values. Fewer than 2 ticks count as 2.
//
// Ownership: a queued tween holds its target, so the target stays valid and writable, and the
// tween's callbacks still run, after the target's owner has let it go. So does a tween that was
// made and not yet started. A tween that has left the queue (stopped, completed, dropped) holds it
// only weakly, so an object that keeps its own finished tween does not keep itself alive; started
// again, it holds the target again if the target is still there and otherwise writes nothing. A
// callback that reaches its own tween should capture it weakly.
//
// The queue during a pass: a tween that completes or is stopped leaves at once and the pass goes
// on with the tween now in its place, so none is skipped; a tween started during the pass is
// appended and ticked in that same pass. An exception from a callback (or from a "customTween"
// with no curve) leaves the pass at that point; the tweens after it are ticked on the next pass.
class BTween : public std::enable_shared_from_this<BTween> {
    struct Key {
        explicit Key() = default;
    };

public:
    using Callback = TweenCallback;
    using Curve = std::function<double(double)>;

    // Easing names.
    static constexpr std::string_view LINEAR = "linear";
    static constexpr std::string_view EASE_OUT = "easeOut";
    static constexpr std::string_view EASE_IN = "easeIn";
    static constexpr std::string_view EASE_OUT_IN = "easeOutIn";
    static constexpr std::string_view EASE_IN_OUT = "easeInOut";
    static constexpr std::string_view EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr std::string_view EASE_IN_ELASTIC = "easeInElastic";
    static constexpr std::string_view SINGLE_ELASTIC = "singleElastic";
    static constexpr std::string_view LOOPS_FOREVER = "loopsForever";
    static constexpr std::string_view CUSTOM_TWEEN = "customTween";

    // A tween that is not yet queued. `frames` and `pause` are cut to whole ticks towards zero;
    // fewer than 2 frames count as 2, a negative pause as none. An easing name that is not one of
    // the above throws std::invalid_argument.
    static std::shared_ptr<BTween> create(TweenTarget target, double frames, std::string_view transition = LINEAR,
                                          double pause = 0);
    BTween(Key, TweenTarget target, double frames, std::string_view transition, double pause);
    BTween(const BTween&) = delete;
    BTween& operator=(const BTween&) = delete;

    // The easing curve of a name (progress to eased fraction), or an empty function for a name
    // that has none ("customTween" and unknown names). "loopsForever" is linear.
    static Curve curveNamed(std::string_view transition);

    // Set-up. animate() reads the property now; a property already at `targetValue` is not added.
    // Adding one property twice gives two records, applied in order (the later one wins).
    BTween& animate(std::string_view property, double targetValue);
    BTween& moveTo(double x, double y);
    BTween& scaleTo(double scale);
    BTween& rotateTo(double radians);
    BTween& fadeTo(double alpha);
    // Set the start values now and animate to the end; with applyNow false the target shows its
    // old values until the first moving tick.
    BTween& moveFromTo(double from_x, double from_y, double dest_x, double dest_y, bool applyNow = true);
    BTween& scaleFromTo(double start_scale, double end_scale, bool applyNow = true);
    BTween& rotateFromTo(double start_value, double end_value, bool applyNow = true);
    BTween& fadeFromTo(double start_value = 0, double end_value = 1, bool applyNow = true);
    // The same, towards the property's current value (for scale, the current scaleX).
    BTween& moveFrom(double from_x, double from_y, bool applyNow = true);
    BTween& scaleFrom(double start_scale, bool applyNow = true);
    BTween& rotateFrom(double start_value, bool applyNow = true);
    BTween& fadeFrom(double start_alpha, bool applyNow = true);
    // Replaces the easing curve (needed before the first moving tick of a "customTween").
    BTween& useCustomWorker(Curve worker);

    // 0: play once; above 0: that many further cycles; below 0: repeat for ever.
    int loops = 0;
    // onStart: once, when a pause of at least one tick ends. onTween: after every tick on which the
    // tween moved and did not complete. onComplete: once, when it completes. Arguments are bound
    // into the callables.
    Callback onStart;
    Callback onTween;
    Callback onComplete;

    // Appends the tween to the queue unless it is there; a stopped tween goes on where it stopped.
    void start();
    // Takes the tween out of the queue; no callback runs.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    bool queued() const { return queued_; }

    double progress() const { return static_cast<double>(frame_counter_) / frames_; }
    int frames() const { return frames_; }
    int frame_counter() const { return frame_counter_; }
    int frame_pause() const { return frame_pause_; }
    const std::string& transition() const { return transition_; }
    const TweenTarget& target() const { return target_; }
    // Of the first animation of the property; not-a-number when the tween does not animate it.
    double getTargetValue(std::string_view property) const;
    double getOriginalValue(std::string_view property) const;

    // The process-wide queue (BTweenQueue::processWide()).
    static void processCue();
    static void removeFromCue(const std::shared_ptr<BTween>& tween);
    static void removeTargetFromCue(const TweenTarget& target);
    static std::vector<std::shared_ptr<BTween>> getAllTargetTweens(const TweenTarget& target);
    // Empties the queue without callbacks and traces how many tweens it dropped.
    static void killCue();
    static std::size_t cueLength();
    // `fn` runs on the third tick from now (the second display frame).
    static std::shared_ptr<BTween> callOnNextFrame(Callback fn);
    // `fn` runs on tick frames + 2 from now (at least the third); stop the tween to cancel.
    static std::shared_ptr<BTween> callOnFrame(double frames, Callback fn);

private:
    friend class BTweenQueue;
    struct Animation {
        std::string property;
        double defaultValue;
        double targetValue;
    };
    // A tick count cut towards zero, not-a-number as 0, held to the int range.
    static int wholeTickCount(double v);
    void tick();
    void complete();
    void setAll(double eased);
    void setTargets();
    double currentValue(std::string_view property) const;

    TweenTarget target_;
    // The queue start() appends to; a queue that has gone takes no tween.
    std::weak_ptr<BTweenQueue> queue_;
    int frames_ = 2;
    int frame_counter_ = 0;
    int frame_pause_ = 0;
    bool paused_ = false;
    bool queued_ = false;
    bool loopsForever_ = false;
    std::string transition_;
    Curve curve_;
    std::vector<Animation> animations_;
};

}  // namespace gld
