/*
 * Composes and inverts 2D affine transforms that map a point to (a*x + c*y + tx, b*x + d*y + ty).
 * concat() applies the other matrix after this one and prepend() applies it before; translate(),
 * scale() and rotate() all go through concat().
 */
#include "platform/display/Matrix.h"

#include <cmath>
#include <limits>

namespace gld {

Matrix Matrix::rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix& Matrix::concat(const Matrix& m) {
    // The old values are needed until the last line, while the fields are overwritten one by one.
    const Matrix t = *this;
    a = t.a * m.a + t.b * m.c;
    b = t.a * m.b + t.b * m.d;
    c = t.c * m.a + t.d * m.c;
    d = t.c * m.b + t.d * m.d;
    tx = t.tx * m.a + t.ty * m.c + m.tx;
    ty = t.tx * m.b + t.ty * m.d + m.ty;
    return *this;
}

Matrix& Matrix::prepend(const Matrix& m) {
    // On a scaling by 2, prepending a move by 10 takes x = 3 to (3 + 10) * 2 = 26; concat() would
    // give 3 * 2 + 10 = 16.
    Matrix r = m;
    r.concat(*this);
    *this = r;
    return *this;
}

Matrix& Matrix::translate(double x, double y) { return concat(translation(x, y)); }
Matrix& Matrix::scale(double sx, double sy) { return concat(scaling(sx, sy)); }
Matrix& Matrix::rotate(double radians) { return concat(rotation(radians)); }

Matrix& Matrix::invert() {
    const double det = determinant();
    // A matrix without a usable inverse turns into all NaN, which callers must expect, as no error
    // is raised.
    if (det == 0 || !std::isfinite(det)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        *this = Matrix(nan, nan, nan, nan, nan, nan);
        return *this;
    }
    const Matrix t = *this;
    a = t.d / det;
    b = -t.b / det;
    c = -t.c / det;
    d = t.a / det;
    // For scale 2 and tx 10, det is 4 and the new tx is -20 / 4 = -5, so 16 maps back to 8 - 5 =
    // 3.
    tx = (t.c * t.ty - t.d * t.tx) / det;
    ty = (t.b * t.tx - t.a * t.ty) / det;
    return *this;
}

}  // namespace gld
