/*
 * Turns hue, contrast, brightness and saturation amounts into one colour matrix, and a tint into a
 * colour transform. The matrix starts as a 5 × 5 identity and each non-zero amount is multiplied
 * onto it in turn, so later steps act on the output of earlier ones. The top four rows then become
 * the filter. Nothing is kept between calls.
 */
#include "framework/AdjustColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace gld {
namespace {

using Matrix5 = std::array<double, 25>;

Matrix5 identity5() {
    Matrix5 m{};
    // Index i * 6 is row i, column i, as i * 5 + i.
    for (int i = 0; i < 5; ++i) m[static_cast<std::size_t>(i * 6)] = 1;
    return m;
}

// Applies `rows` (a 4 × 5 matrix) after `m`.
void concat(Matrix5& m, const std::array<double, 20>& rows) {
    // The rows given cover only the first four; the fifth stays 0 0 0 0 1. It makes the offsets in
    // the last column combine properly: scaling by 2 after an offset of 10 gives an offset of 20.
    Matrix5 full = identity5();
    std::copy(rows.begin(), rows.end(), full.begin());
    // The product needs a separate result, since every entry of `m` is still read while the later
    // rows are worked out.
    Matrix5 out{};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            double v = 0;
            for (int k = 0; k < 5; ++k)
                v += full[static_cast<std::size_t>(r * 5 + k)] * m[static_cast<std::size_t>(k * 5 + c)];
            out[static_cast<std::size_t>(r * 5 + c)] = v;
        }
    m = out;
}

// The weights of red, green and blue in lightness. They add up to 1, which lets the hue and
// saturation steps leave greys as they are.
constexpr double kLumR = 0.3086;
constexpr double kLumG = 0.6094;
constexpr double kLumB = 0.0820;

}  // namespace

ColorMatrixFilter AdjustColors::HSB(int hue, int saturation, int brightness, int contrast) {
    Matrix5 m = identity5();
    const double h = std::clamp(hue, -180, 180) * std::numbers::pi / 180.0;
    if (h != 0) {
        const double c = std::cos(h), s = std::sin(h);
        // In each colour row the plain weights sum to 1 while the cosine and sine parts each sum
        // to 0 (0.143 + 0.140 − 0.283 in the second). A grey therefore keeps its value at any
        // angle.
        concat(m, {kLumR + c * (1 - kLumR) + s * (-kLumR),
                   kLumG + c * (-kLumG) + s * (-kLumG),
                   kLumB + c * (-kLumB) + s * (1 - kLumB),
                   0,
                   0,
                   kLumR + c * (-kLumR) + s * 0.143,
                   kLumG + c * (1 - kLumG) + s * 0.140,
                   kLumB + c * (-kLumB) + s * -0.283,
                   0,
                   0,
                   kLumR + c * (-kLumR) + s * (-(1 - kLumR)),
                   kLumG + c * (-kLumG) + s * kLumG,
                   kLumB + c * (1 - kLumB) + s * kLumB,
                   0,
                   0,
                   0,
                   0,
                   0,
                   1,
                   0});
    }
    const int ct = std::clamp(contrast, -100, 100);
    if (ct != 0) {
        const double scale = 1 + ct / 100.0;
        // Keeps 128 fixed while other values move away from it or towards it. Contrast 50 gives
        // scale 1.5 and offset −64, so 128 stays 128 and 100 becomes 86; contrast −100 turns
        // everything into 128.
        const double offset = 128 * (1 - scale);
        concat(m, {scale, 0, 0, 0, offset, 0, scale, 0, 0, offset, 0, 0, scale, 0, offset, 0, 0, 0, 1, 0});
    }
    const int br = std::clamp(brightness, -100, 100);
    if (br != 0) {
        const double o = br;  // offsets in 0..255 steps, as the classic adjustment has them
        concat(m, {1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
    }
    const int sat = std::clamp(saturation, -100, 100);
    if (sat != 0) {
        // Raising is three times as steep as lowering: 100 gives x = 4, −100 gives x = 0, which
        // leaves only the weighted grey. Each row sums to 1, so the equal offsets added by
        // contrast and brightness pass through unchanged.
        const double x = 1 + (sat > 0 ? 3.0 * sat / 100.0 : sat / 100.0);
        const double r = kLumR * (1 - x), g = kLumG * (1 - x), b = kLumB * (1 - x);
        concat(m, {r + x, g, b, 0, 0, r, g + x, b, 0, 0, r, g, b + x, 0, 0, 0, 0, 0, 1, 0});
    }
    ColorMatrixFilter f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            f.matrix[static_cast<std::size_t>(r * 5 + c)] = m[static_cast<std::size_t>(r * 5 + c)];
    return f;
}

ColorTransform AdjustColors::getColor(std::uint32_t tint, double alpha) {
    // For tint 0xff8000 and alpha 0.5 the multipliers are 0.5 and the offsets 127.5, 64 and 0.
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - alpha;
    t.redOffset = ((tint >> 16) & 0xff) * alpha;
    t.greenOffset = ((tint >> 8) & 0xff) * alpha;
    t.blueOffset = (tint & 0xff) * alpha;
    return t;
}

}  // namespace gld
