/*
 * Multiplies a scale by a speed each frame, the speed first constant, then falling by decay_.
 */
#include "game/contests/PressRing.h"

namespace gld {

void PressRing::reset() {
    delay_ = kSlowFrames;
    speed_ = kStartSpeed;
    stopped_ = false;
}

void PressRing::begin(bool withDuke) {
    scale_ = kStartScale;
    decay_ = withDuke ? kDukeDecay : kDecay;
}

bool PressRing::step() {
    if (stopped_) return false;
    if (delay_ > 0) {
        scale_ *= speed_;
        --delay_;
    }
    // The frame that brings delay_ to 0 also enters here, so it shrinks twice.
    if (scale_ > kFloor && delay_ == 0) {
        speed_ -= decay_;
        scale_ *= speed_;
    } else if (delay_ == 0) {
        stopped_ = true;
        return true;
    }
    return false;
}

}  // namespace gld
