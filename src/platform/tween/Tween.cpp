/*
 * Carries a tween through its life one advance at a time. The set-up calls fill tracks_, one entry
 * per property, and are refused once the state leaves Waiting, while the callback setters stay
 * open. An advance spends its seconds on the delay first; then begin() reads the start values and
 * claims the properties, and apply() or finish() writes to the target. A callback may kill the
 * tween, so the state is checked again after one wherever more work follows.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/tween/BezierPath.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweener.h"

namespace gld {

namespace {

// Times are sums of frame steps (1/60 s each), so they are compared with a little slack: a delay
// of 0.2 s is over after twelve such steps.
constexpr double kSlack = 1e-9;

// Seconds from a caller: not-a-number and negative times count as 0.
double seconds(double s) { return s > 0 ? s : 0; }

// Empty callbacks are skipped here, so callers pass theirs without testing it.
void call(const TweenCallback& fn) {
    if (fn) ErrorBoundary::guard("tween callback", [&] { fn(); });
}

}  // namespace

// Key is private to Tween and its friend Tweener, which keeps creation with them while
// std::make_shared can still reach the public constructor.
Tween::Tween(Key, TweenTarget target, double secs)
    : target_(std::move(target)), duration_(seconds(secs)), curve_(&Easing::linear) {}

bool Tween::setupAllowed(std::string_view what) const {
    if (state_ == State::Waiting) return true;
    Trace::line(std::string("Tweener: ") + std::string(what) + " on a tween that has already started is ignored");
    return false;
}

// Finds the property's track or adds one. The reference is good only until another track is added,
// since tracks_ may then move its elements.
Tween::Track& Tween::track(std::string_view property) {
    for (Track& t : tracks_)
        if (t.property == property) return t;
    Track t;
    t.property = std::string(property);
    tracks_.push_back(std::move(t));
    return tracks_.back();
}

Tween& Tween::to(std::string_view property, double value) {
    if (!setupAllowed("to()")) return *this;
    Track& t = track(property);
    t.end = value;
    t.hasEnd = true;
    return *this;
}

Tween& Tween::bezier(const std::vector<std::pair<std::string, double>>& controlPoint) {
    if (!setupAllowed("bezier()")) return *this;
    // Values pile up per property in call order; a property left out of one point simply has fewer
    // control values than the others.
    for (const auto& [property, value] : controlPoint) track(property).controls.push_back(value);
    return *this;
}

Tween& Tween::delay(double secs) {
    if (!setupAllowed("delay()")) return *this;
    delay_ = seconds(secs);
    delayLeft_ = delay_;
    return *this;
}

Tween& Tween::ease(std::string_view name) {
    if (!setupAllowed("ease()")) return *this;
    if (Easing::Function f = Easing::byName(name)) {
        curve_ = f;
    } else {
        Trace::line("Tweener: unknown easing \"" + std::string(name) + "\", the tween runs linear");
        curve_ = &Easing::linear;
    }
    return *this;
}

Tween& Tween::ease(Curve curve) {
    if (!setupAllowed("ease()")) return *this;
    // An empty std::function would throw when advance() calls it, so it is replaced by linear.
    curve_ = curve ? std::move(curve) : Curve(&Easing::linear);
    return *this;
}

// Accepted in any state, but begin() runs only once, so a callback set after the start is never
// called.
Tween& Tween::onStart(TweenCallback fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(TweenCallback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(TweenCallback fn) {
    onComplete_ = std::move(fn);
    return *this;
}

// Properties keep the values last written. Clearing the callbacks also frees what they captured,
// except for a call in progress, which holds its own callable.
void Tween::kill() {
    if (state_ == State::Done) return;
    markDone();
    onStart_.reset();
    onUpdate_.reset();
    onComplete_.reset();
}

void Tween::markDone() {
    state_ = State::Done;
    target_.release();
}

double Tween::progress() const {
    if (state_ == State::Waiting) return 0;
    // Avoids dividing by a zero duration.
    if (duration_ <= 0) return state_ == State::Done ? 1 : 0;
    const double p = elapsed_ / duration_;
    return p < 0 ? 0 : p > 1 ? 1 : p;
}

bool Tween::animates(std::string_view property) const {
    if (state_ == State::Done) return false;
    for (const Track& t : tracks_)
        if (t.property == property && t.active && t.hasEnd) return true;
    return false;
}

// The result is true only if this call took the last active track. With x and y moving, dropping x
// gives false and dropping y then gives true; dropping y again gives false.
bool Tween::dropProperty(std::string_view property) {
    bool had = false, left = false;
    for (Track& t : tracks_) {
        if (!t.active) continue;
        if (t.property == property) {
            t.active = false;
            had = true;
        } else {
            left = true;
        }
    }
    return had && !left;
}

void Tween::advance(double secs, Tweener& owner) {
    if (state_ == State::Done) return;
    // The flag is false only for a tween made between advances; its first advance then starts it
    // but spends no time.
    if (!countFirstAdvance_) {
        countFirstAdvance_ = true;
        secs = 0;
    }
    if (state_ == State::Waiting) {
        delayLeft_ -= secs;
        if (delayLeft_ > kSlack) return;
        // Time left over from the delay counts towards the movement: a 0.1 s delay met by a 0.25 s
        // advance leaves 0.15 s.
        secs = delayLeft_ < 0 ? -delayLeft_ : 0;
        delayLeft_ = 0;
        begin(owner);
        if (state_ == State::Done) return;  // onStart killed it, or it lost every property
    }
    elapsed_ += secs;
    // A zero duration always ends here, so the division below never sees 0.
    if (elapsed_ + kSlack >= duration_) {
        finish();
        return;
    }
    apply(curve_(elapsed_ / duration_));
    call(onUpdate_);
}

void Tween::begin(Tweener& owner) {
    // Set first, so to() and bezier() are refused from here on and tracks_ cannot grow under the
    // loops over it.
    state_ = State::Running;
    for (Track& t : tracks_) {
        if (!t.hasEnd) {
            Trace::line("Tweener: \"" + t.property + "\" has a curved path but no end value and is not moved");
            t.active = false;
            continue;
        }
        std::optional<double> v = target_.get(t.property);
        if (!v) {
            Trace::line("Tweener: " + target_.describe() + " has no numeric property \"" + t.property + "\"");
            t.active = false;
            continue;
        }
        t.start = *v;
    }
    // Must follow the loop: only tracks still active may take a property from another tween.
    owner.takeOver(*this);
    TweenCallback fn = onStart_.take();
    call(fn);
}

void Tween::apply(double f) {
    for (const Track& t : tracks_) {
        if (!t.active) continue;
        target_.set(t.property, BezierPath::at(t.start, t.controls, t.end, f));
    }
}

void Tween::finish() {
    elapsed_ = duration_;
    // The end value is written without the curve, so a custom curve that does not return 1 at its
    // end still lands exactly.
    for (const Track& t : tracks_)
        if (t.active) target_.set(t.property, t.end);
    call(onUpdate_);
    if (state_ == State::Done) return;  // onUpdate killed it
    // Taken only after onUpdate has run, so a replacement set there is the one that gets called.
    TweenCallback done = onComplete_.take();
    onUpdate_.reset();
    onStart_.reset();
    // Finishing lets go of the target; the completion callback still finds it there.
    const std::shared_ptr<void> keep = target_.hold();
    markDone();
    call(done);
}

}  // namespace gld
