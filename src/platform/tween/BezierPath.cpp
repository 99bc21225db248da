#include "platform/tween/BezierPath.h"

#include <cmath>

namespace gld {

namespace {

double quadratic(double a, double c, double b, double t) {
    const double u = 1 - t;
    return u * u * a + 2 * u * t * c + t * t * b;
}

}  // namespace

double BezierPath::at(double start, const std::vector<double>& controls, double end, double f) {
    const std::size_t n = controls.size();
    if (n == 0) return start + f * (end - start);
    if (n == 1) return quadratic(start, controls[0], end, f);

    // Segment i runs from anchor i to anchor i + 1 with control i; the inner anchors are the
    // midpoints of neighbouring control values.
    const double scaled = f * static_cast<double>(n);
    std::size_t i = 0;
    if (scaled >= static_cast<double>(n)) i = n - 1;
    else if (scaled > 0) i = static_cast<std::size_t>(std::floor(scaled));
    const double t = scaled - static_cast<double>(i);
    const double a = i == 0 ? start : (controls[i - 1] + controls[i]) / 2;
    const double b = i + 1 == n ? end : (controls[i] + controls[i + 1]) / 2;
    return quadratic(a, controls[i], b, t);
}

}  // namespace gld
