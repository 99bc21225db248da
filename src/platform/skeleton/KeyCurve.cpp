#include "platform/skeleton/KeyCurve.h"

#include <algorithm>
#include <cmath>

namespace gld {
namespace {

double bezier(double a, double b, double s) {
    // One coordinate of the curve through 0, a, b, 1 at parameter s.
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

double bezierSlope(double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * a + 6 * u * s * (b - a) + 3 * s * s * (1 - b);
}

}  // namespace

double KeyCurve::ease(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    switch (kind) {
        case Kind::Linear: return t;
        case Kind::Step: return t >= 1 ? 1 : 0;
        case Kind::Bezier: break;
    }
    // x(s) rises monotonically (the reader keeps x1 and x2 within 0..1): Newton steps from the
    // linear guess, then halving where the slope is too flat to trust.
    double s = t;
    for (int i = 0; i < 6; ++i) {
        const double err = bezier(x1, x2, s) - t;
        if (std::abs(err) < 1e-6) return bezier(y1, y2, s);
        const double slope = bezierSlope(x1, x2, s);
        if (std::abs(slope) < 1e-6) break;
        s = std::clamp(s - err / slope, 0.0, 1.0);
    }
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 30; ++i) {
        const double x = bezier(x1, x2, s);
        if (std::abs(x - t) < 1e-7) break;
        (x < t ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return bezier(y1, y2, s);
}

}  // namespace gld
