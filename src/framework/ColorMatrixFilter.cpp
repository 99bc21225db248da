/*
 * Runs packed pixels through the colour matrix: each is taken from premultiplied to straight
 * colour, multiplied, clamped and premultiplied again with the new alpha.
 */
#include "framework/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

namespace gld {
namespace {

double clamp255(double v) { return std::clamp(v, 0.0, 255.0); }

}  // namespace

std::uint32_t ColorMatrixFilter::apply(std::uint32_t argb) const {
    const double a = (argb >> 24) & 0xff;
    // Guards the divisions below; a fully transparent pixel stays 0 even if the matrix adds alpha.
    if (a == 0) return 0;
    const double r = ((argb >> 16) & 0xff) * 255.0 / a;
    const double g = ((argb >> 8) & 0xff) * 255.0 / a;
    const double b = (argb & 0xff) * 255.0 / a;
    const auto row = [&](int i) {
        const double* m = &matrix[static_cast<std::size_t>(i) * 5];
        return clamp255(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
    };
    const double na = row(3);
    // With the identity matrix, 0x80400000 has a = 128 and straight red 64 * 255 / 128 = 127.5,
    // which comes back as 127.5 * 128 / 255 = 64.
    const auto pm = [&](double c) { return static_cast<std::uint32_t>(std::lround(c * na / 255.0)); };
    return (static_cast<std::uint32_t>(std::lround(na)) << 24) | (pm(row(0)) << 16) | (pm(row(1)) << 8) | pm(row(2));
}

std::uint32_t ColorMatrixFilter::applyRgb(std::uint32_t rgb) const { return apply(0xff000000u | rgb) & 0xffffffu; }

void ColorMatrixFilter::applyTo(Bitmap& bitmap) const {
    for (std::uint32_t& p : bitmap.pixels) p = apply(p);
}

}  // namespace gld
