#pragma once

namespace gld {

// How a key's value goes over to the next key's: in a straight line, held until the next key
// (step), or along a cubic bezier easing through (0, 0), (x1, y1), (x2, y2), (1, 1), the
// timing-function form (x is the share of the time, y the share of the change).
struct KeyCurve {
    enum class Kind { Linear, Step, Bezier };
    Kind kind = Kind::Linear;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    // The share of the change reached at share `t` (0..1) of the time between the two keys.
    double ease(double t) const;
};

}  // namespace gld
