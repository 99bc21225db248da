#pragma once
#include <vector>

namespace gld {

// A curved path for one property of a time-based tween: from a start value through control values
// to an end value. One control value makes a quadratic Bézier curve (the path bends towards it
// without passing through it). With several, the path is a chain of quadratic curves, one per
// control value, joined at the midpoints between neighbouring control values, so it bends
// smoothly past each one in turn. No control values is a straight line.
class BezierPath {
public:
    // The value at fraction f of the path (0 the start, 1 the end). Fractions beyond 0..1, from
    // curves that overshoot, carry on along the first or last segment.
    static double at(double start, const std::vector<double>& controls, double end, double f);
};

}  // namespace gld
