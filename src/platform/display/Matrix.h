#pragma once
#include "platform/display/Point.h"

namespace gld {

// A 2D affine transform: a point (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
class Matrix {
public:
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);

    // This transform followed by m (m applied after this one).
    Matrix& concat(const Matrix& m);
    // m followed by this transform (m applied first).
    Matrix& prepend(const Matrix& m);
    Matrix& translate(double x, double y);
    Matrix& scale(double sx, double sy);
    Matrix& rotate(double radians);
    // Inverts in place. A singular matrix (no area) cannot be inverted: it becomes a matrix that
    // maps everything to not-a-number, so nothing ever hits or lands inside it.
    Matrix& invert();
    Matrix inverted() const {
        Matrix m = *this;
        return m.invert();
    }

    double determinant() const { return a * d - b * c; }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    Point transformPoint(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transformPoint(const Point& p) const { return transformPoint(p.x, p.y); }
    // Without the translation (for directions and offsets).
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    bool operator==(const Matrix&) const = default;
};

}  // namespace gld
