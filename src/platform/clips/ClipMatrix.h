#pragma once
#include <cmath>

namespace gld {

// An affine map from a clip's coordinates to a bitmap's pixels:
//   x' = a·x + c·y + tx,   y' = b·x + d·y + ty
// (the layout of the old runtime's Matrix and of cairo_matrix_t).
struct ClipMatrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static ClipMatrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static ClipMatrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale about the origin, then move: where most callers want a clip drawn.
    static ClipMatrix scaleThenTranslate(double sx, double sy, double x, double y) { return {sx, 0, 0, sy, x, y}; }

    double determinant() const { return a * d - b * c; }
    bool finite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
               std::isfinite(ty);
    }
    bool invertible() const { return finite() && std::isfinite(determinant()) && std::abs(determinant()) > 1e-12; }
};

}  // namespace gld
