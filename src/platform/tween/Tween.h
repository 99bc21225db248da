#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tween/TweenCallback.h"
#include "platform/tween/TweenTarget.h"

namespace gld {

class Tweener;

// One time-based tween: it moves numeric properties of one target to their end values over a
// duration in seconds, after a delay, along an easing curve, each property on a straight line or
// along a curved path. Made by a Tweener (Tweener::tween), which advances it; set it up with the
// chained calls below before it starts:
//
//   tweener.tween(logo, 0.5)->to("alpha", 1).delay(0.2).ease("linear").onComplete([] { ... });
//
// Life: waiting (its delay runs) → running → finished (completed, or killed). When its delay is
// over it starts: it reads the start value of each property, takes those properties over from
// every other running tween of the same target (a tween left with nothing to move is dropped
// without callbacks), and calls onStart. Each advance then sets every property to
// start + f × (end − start), f being the eased progress, and calls onUpdate; at the end every
// property is set exactly to its end value, onUpdate runs a last time, the tween finishes and
// onComplete runs. A duration of 0 completes as soon as the delay is over.
//
// While it is waiting or running the tween holds its target, so a target whose owner has let go
// stays valid until the tween is done; a finished tween lets go of it.
class Tween {
    struct Key {
        explicit Key() = default;
    };

public:
    using Curve = std::function<double(double)>;

    Tween(Key, TweenTarget target, double seconds);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Moves `property` to `value` (a second call for the same property changes the end value).
    Tween& to(std::string_view property, double value);
    // Adds one control point of a curved path: a control value for each property named; call it
    // again for further points. A property that is given control values but no end value with
    // to() is not moved.
    Tween& bezier(const std::vector<std::pair<std::string, double>>& controlPoint);
    Tween& delay(double seconds);
    // A curve by name (Easing); an unknown name is traced and the tween stays linear.
    Tween& ease(std::string_view name);
    Tween& ease(Curve curve);
    Tween& onStart(TweenCallback fn);
    Tween& onUpdate(TweenCallback fn);
    Tween& onComplete(TweenCallback fn);

    // Stops the tween where it is, for good, without callbacks.
    void kill();

    bool started() const { return state_ != State::Waiting; }
    bool finished() const { return state_ == State::Done; }
    double duration() const { return duration_; }
    double delaySeconds() const { return delay_; }
    // The share of the duration that has run, 0 to 1.
    double progress() const;
    const TweenTarget& target() const { return target_; }
    // True while the tween still has this property to move.
    bool animates(std::string_view property) const;

private:
    friend class Tweener;
    enum class State { Waiting, Running, Done };

    struct Track {
        std::string property;
        double start = 0;
        double end = 0;
        bool hasEnd = false;
        bool active = true;
        std::vector<double> controls;
    };

    Track& track(std::string_view property);
    bool setupAllowed(std::string_view what) const;
    // One advance by `seconds`; `owner` is told when the tween starts so it can hand properties over.
    void advance(double seconds, Tweener& owner);
    void begin(Tweener& owner);
    void apply(double f);
    void finish();
    // Takes `property` away from this tween; true when it has nothing left to move.
    bool dropProperty(std::string_view property);
    void markDone();

    TweenTarget target_;
    double duration_ = 0;
    double delay_ = 0;
    double delayLeft_ = 0;
    double elapsed_ = 0;
    Curve curve_;
    std::vector<Track> tracks_;
    TweenCallback onStart_, onUpdate_, onComplete_;
    State state_ = State::Waiting;
    bool countFirstAdvance_ = true;  // false for a tween made between two advances
};

}  // namespace gld
