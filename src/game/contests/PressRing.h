#pragma once

namespace gld {

// The timing game of a charge: a ring that starts at five times the target circle's size and
// shrinks once a logic frame, slowly for its first 60 frames and then ever faster, until a tap
// stops it or it falls to a tenth and stops by itself (a miss). The player's lance hits when the
// ring stops inside his aim's window.
class PressRing {
public:
    static constexpr double kStartScale = 5;
    static constexpr int kSlowFrames = 60;
    static constexpr double kStartSpeed = 0.993;
    static constexpr double kDecay = 0.00235;
    static constexpr double kDukeDecay = 0.00105;
    static constexpr double kFloor = 0.1;
    static constexpr double kTapsFromBelow = 4;

    // A tilt's start: the slow frames and the first speed back, not stopped.
    void reset();
    // The charge begins: the ring at its start size, shrinking with the decay of the player's
    // followers (the Duke slows it).
    void begin(bool withDuke);
    // One frame's step; true when the ring stopped by itself on it. Nothing once stopped.
    bool step();
    // Whether a tap now stops the ring: it is running and already below four times the target.
    bool takesTap() const { return !stopped_ && scale_ < kTapsFromBelow; }
    void stop() { stopped_ = true; }

    double scale() const { return scale_; }
    int delay() const { return delay_; }
    double speed() const { return speed_; }
    double decay() const { return decay_; }
    bool stopped() const { return stopped_; }
    void setScale(double s) { scale_ = s; }

private:
    double scale_ = kStartScale;
    int delay_ = kSlowFrames;
    double speed_ = kStartSpeed;
    double decay_ = kDecay;
    bool stopped_ = false;
};

}  // namespace gld
