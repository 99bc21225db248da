/*
 * Plays recorded start and end values back to a target one tick at a time. animate() reads and
 * records them, start() hands the tween to its queue, and the queue's pass calls tick(), which
 * counts down the pause, turns frame_counter_ over frames_ into progress, bends that through
 * curve_ and writes the results. Once progress passes 1, tick() either begins another cycle or
 * calls complete(). start() and stop() rely on queued_, which the queue keeps in step with its
 * list. Most static queue calls forward to the process-wide queue.
 */
#include "game/btween/BTween.h"

#include "game/btween/BTweenQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "platform/base/Trace.h"

namespace gld {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Tick counts from callers (often products such as fps * 0.3) are cut towards zero; not-a-number
// counts as 0 and huge values are held at the int range.
int wholeTicks(double v) {
    // Only not-a-number differs from itself. It has to be caught first, because both range tests
    // below are false for it and the cast to int would then be undefined.
    if (!(v == v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(v));
}

double easeOut(double p) { return 1 - (p - 1) * (p - 1); }
double easeIn(double p) { return p * p; }

// The elastic curves swing with a period of 0.3, shifted by a quarter period.
constexpr double kPeriod = 0.3;
constexpr double kShift = kPeriod / 4;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Overshoots 1 and swings around it with shrinking amplitude. At p = 1 the formula alone gives 1 +
// 0.5 / 1024, about 1.0005, so the end points are returned exactly.
double easeOutElastic(double p) {
    if (p == 0 || p == 1) return p;
    return std::pow(2.0, -10 * p) * std::sin((p - kShift) * kTwoPi / kPeriod) + 1;
}

// The mirror of easeOutElastic, equal to 1 - easeOutElastic(1 - p). It goes below 0 before the
// final rise (about -0.35 at p = 0.85), so a property briefly moves away from its target.
double easeInElastic(double p) {
    if (p == 0 || p == 1) return p;
    const double q = p - 1;
    return -std::pow(2.0, 10 * q) * std::sin((q - kShift) * kTwoPi / kPeriod);
}

// Rises to 1.5 at p = 0.65 and settles back to 1.
double singleElastic(double p) {
    if (p == 0 || p == 1) return p;
    if (p < 0.65) return 1.5 * easeOut(p / 0.65);
    return 1.5 - 0.5 * easeIn((p - 0.65) / 0.35);
}

// Each half runs at double speed over half the range and the halves meet at 0.5. At p = 0.25 this
// gives 0.5 * 0.75 = 0.375, while easeInOut gives 0.5 * 0.25 = 0.125.
double easeOutIn(double p) { return p < 0.5 ? 0.5 * easeOut(2 * p) : 0.5 * easeIn(2 * p - 1) + 0.5; }
double easeInOut(double p) { return p < 0.5 ? 0.5 * easeIn(2 * p) : 0.5 * easeOut(2 * p - 1) + 0.5; }
double linear(double p) { return p; }

}  // namespace

int BTween::wholeTickCount(double v) { return wholeTicks(v); }

std::shared_ptr<BTween> BTween::create(TweenTarget target, double frames, std::string_view transition, double pause) {
    return BTweenQueue::processWide()->create(std::move(target), frames, transition, pause);
}

BTween::BTween(Key, TweenTarget target, double frames, std::string_view transition, double pause)
    : target_(std::move(target)), transition_(transition) {
    // The lower bound also keeps frames_ from being zero, since progress divides by it.
    frames_ = std::max(2, wholeTicks(frames));
    frame_pause_ = std::max(0, wholeTicks(pause));
    // A "customTween" is let through with an empty curve_, which tick() checks for; any other name
    // must resolve here, so a misspelt easing fails at creation and not in the middle of a pass.
    if (transition != CUSTOM_TWEEN) {
        curve_ = curveNamed(transition);
        if (!curve_) throw std::invalid_argument("BTween: unknown easing \"" + std::string(transition) + "\"");
    }
    loopsForever_ = transition == LOOPS_FOREVER;
}

BTween::Curve BTween::curveNamed(std::string_view transition) {
    if (transition == LINEAR || transition == LOOPS_FOREVER) return &linear;
    if (transition == EASE_OUT) return &easeOut;
    if (transition == EASE_IN) return &easeIn;
    if (transition == EASE_OUT_IN) return &easeOutIn;
    if (transition == EASE_IN_OUT) return &easeInOut;
    if (transition == EASE_OUT_ELASTIC) return &easeOutElastic;
    if (transition == EASE_IN_ELASTIC) return &easeInElastic;
    if (transition == SINGLE_ELASTIC) return &singleElastic;
    return {};
}

double BTween::currentValue(std::string_view property) const {
    std::optional<double> v = target_.get(property);
    if (!v) {
        Trace::line("BTween: " + target_.describe() + " has no numeric property \"" + std::string(property) + "\"");
        return kNaN;
    }
    return *v;
}

BTween& BTween::animate(std::string_view property, double targetValue) {
    const double now = currentValue(property);
    // A tween whose properties are all at their targets ends up with no animations, and tick()
    // then completes it without waiting out its frames. An unreadable property yields
    // not-a-number, which equals nothing, so it is still recorded.
    if (now == targetValue) return *this;
    animations_.push_back(Animation{std::string(property), now, targetValue});
    return *this;
}

BTween& BTween::moveTo(double x, double y) {
    animate("x", x);
    return animate("y", y);
}

BTween& BTween::scaleTo(double scale) {
    animate("scaleX", scale);
    return animate("scaleY", scale);
}

BTween& BTween::rotateTo(double radians) { return animate("rotation", radians); }

BTween& BTween::fadeTo(double alpha) { return animate("alpha", alpha); }

// The start values must be written before moveTo(), because animate() takes whatever the target
// holds at that moment as the start. Restoring the old values afterwards leaves the recorded
// starts alone.
BTween& BTween::moveFromTo(double from_x, double from_y, double dest_x, double dest_y, bool applyNow) {
    const double oldX = currentValue("x"), oldY = currentValue("y");
    target_.set("x", from_x);
    target_.set("y", from_y);
    moveTo(dest_x, dest_y);
    if (!applyNow) {
        target_.set("x", oldX);
        target_.set("y", oldY);
    }
    return *this;
}

BTween& BTween::scaleFromTo(double start_scale, double end_scale, bool applyNow) {
    const double oldX = currentValue("scaleX"), oldY = currentValue("scaleY");
    target_.set("scaleX", start_scale);
    target_.set("scaleY", start_scale);
    scaleTo(end_scale);
    if (!applyNow) {
        target_.set("scaleX", oldX);
        target_.set("scaleY", oldY);
    }
    return *this;
}

BTween& BTween::rotateFromTo(double start_value, double end_value, bool applyNow) {
    const double old = currentValue("rotation");
    target_.set("rotation", start_value);
    rotateTo(end_value);
    if (!applyNow) target_.set("rotation", old);
    return *this;
}

BTween& BTween::fadeFromTo(double start_value, double end_value, bool applyNow) {
    const double old = currentValue("alpha");
    target_.set("alpha", start_value);
    fadeTo(end_value);
    if (!applyNow) target_.set("alpha", old);
    return *this;
}

BTween& BTween::moveFrom(double from_x, double from_y, bool applyNow) {
    // The destination is read while the arguments are evaluated, before moveFromTo() overwrites
    // the position with the start values.
    return moveFromTo(from_x, from_y, currentValue("x"), currentValue("y"), applyNow);
}

BTween& BTween::scaleFrom(double start_scale, bool applyNow) {
    return scaleFromTo(start_scale, currentValue("scaleX"), applyNow);
}

BTween& BTween::rotateFrom(double start_value, bool applyNow) {
    return rotateFromTo(start_value, currentValue("rotation"), applyNow);
}

BTween& BTween::fadeFrom(double start_alpha, bool applyNow) {
    return fadeFromTo(start_alpha, currentValue("alpha"), applyNow);
}

BTween& BTween::useCustomWorker(Curve worker) {
    curve_ = std::move(worker);
    // Clears only the mark that makes tick() force endless looping; a loops value already set,
    // even to -1, stays.
    loopsForever_ = false;
    return *this;
}

double BTween::getTargetValue(std::string_view property) const {
    for (const Animation& a : animations_)
        if (a.property == property) return a.targetValue;
    return kNaN;
}

double BTween::getOriginalValue(std::string_view property) const {
    for (const Animation& a : animations_)
        if (a.property == property) return a.defaultValue;
    return kNaN;
}

void BTween::start() {
    // A second entry in the list would give the tween two ticks a pass.
    if (queued_) return;
    const std::shared_ptr<BTweenQueue> q = queue_.lock();
    if (!q) {
        Trace::once("BTween.start: the tween's queue has gone; it does not start");
        return;
    }
    q->append(shared_from_this());
}

void BTween::stop() {
    if (!queued_) return;
    if (const std::shared_ptr<BTweenQueue> q = queue_.lock()) q->remove(*this);
    else queued_ = false;
}

void BTween::setAll(double eased) {
    // Eased values outside 0 to 1 extrapolate: from 100 to 300, an eased 1.5 writes 400.
    for (const Animation& a : animations_)
        target_.set(a.property, eased * (a.targetValue - a.defaultValue) + a.defaultValue);
}

void BTween::setTargets() {
    for (const Animation& a : animations_) target_.set(a.property, a.targetValue);
}

void BTween::tick() {
    // Tested before the countdown, so pause() freezes the starting delay as well as the movement.
    if (paused_) return;
    if (frame_pause_ > 0) {
        --frame_pause_;
        if (frame_pause_ == 0 && onStart) {
            Callback fn = onStart.take();
            fn();
        }
        return;
    }
    ++frame_counter_;
    // With nothing to move, the first tick after the delay completes the tween, whatever frames_
    // and loops say.
    if (animations_.empty()) {
        frame_counter_ = 0;
        complete();
        return;
    }
    // With 4 frames the ticks give 0.25, 0.5, 0.75 and 1, and the fifth gives 1.25, which ends the
    // cycle. With loops = 2 that makes three cycles, 15 ticks in all.
    const double p = static_cast<double>(frame_counter_) / frames_;
    if (p <= 1) {
        if (!curve_) {
            // A "customTween" that was never given its curve: it leaves the queue so that it
            // cannot hold up every later pass, and the caller hears of it.
            frame_counter_ = 0;
            stop();
            throw std::logic_error("BTween: a \"customTween\" moved before useCustomWorker gave it a curve");
        }
        // Applied on each moving tick, so a count of 0 or more assigned by the caller to a
        // "loopsForever" tween is overridden.
        if (loopsForever_ && loops >= 0) loops = -1;
        setAll(curve_(p));
        if (onTween) onTween();
        return;
    }
    // Writes the exact targets, free of rounding and of a custom curve that does not end at 1.
    setTargets();
    frame_counter_ = 0;
    if (loops != 0) {
        if (loops > 0) --loops;
        if (onTween) onTween();
        return;
    }
    complete();
}

// The counter is reset and the tween dequeued before onComplete runs, so the callback may call
// start() to replay it from the recorded start values. The pass holds a reference to the tween,
// which keeps the members valid after the callback returns.
void BTween::complete() {
    frame_counter_ = 0;
    // Leaving the queue lets go of the target; its completion callback still finds it there.
    const std::shared_ptr<void> keep = target_.hold();
    stop();
    if (onComplete) {
        Callback fn = onComplete.take();
        fn();
    }
    // Comes after onComplete, so a tween restarted or given a new onTween inside that callback
    // still loses its onTween here.
    onTween.reset();
}

void BTween::processCue() { BTweenQueue::processWide()->processCue(); }

void BTween::removeFromCue(const std::shared_ptr<BTween>& tween) {
    // Goes through the tween's own queue, so it also works for one made by another queue;
    // removeTargetFromCue() searches only the process-wide queue.
    if (tween) tween->stop();
}

void BTween::removeTargetFromCue(const TweenTarget& target) { BTweenQueue::processWide()->removeTargetFromCue(target); }

std::vector<std::shared_ptr<BTween>> BTween::getAllTargetTweens(const TweenTarget& target) {
    return BTweenQueue::processWide()->getAllTargetTweens(target);
}

void BTween::killCue() { BTweenQueue::processWide()->killCue(); }

std::size_t BTween::cueLength() { return BTweenQueue::processWide()->cueLength(); }

std::shared_ptr<BTween> BTween::callOnNextFrame(Callback fn) { return callOnFrame(1, std::move(fn)); }

std::shared_ptr<BTween> BTween::callOnFrame(double frames, Callback fn) {
    return BTweenQueue::processWide()->callOnFrame(frames, std::move(fn));
}

}  // namespace gld
