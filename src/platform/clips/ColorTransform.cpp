/*
 * Recolours premultiplied ARGB pixels: each one is divided back to straight colour, scaled and
 * shifted, then premultiplied again with its new alpha. An identity transform leaves the bitmap
 * untouched, which also spares its pixels the rounding of that round trip.
 */
#include "platform/clips/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace gld {
namespace {

// A multiplier or offset that is not a number counts as the identity's value.
double sane(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

std::uint32_t channel(double v) {
    const double r = std::round(std::clamp(v, 0.0, 255.0));
    return static_cast<std::uint32_t>(r);
}

}  // namespace

bool ColorTransform::identity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    const std::uint32_t a = argb >> 24;
    if (a == 0) return argb;
    const auto straight = [a](std::uint32_t c) { return std::min(255.0, c * 255.0 / a); };
    const double r = straight((argb >> 16) & 0xFF) * sane(redMultiplier, 1) + sane(redOffset, 0);
    const double g = straight((argb >> 8) & 0xFF) * sane(greenMultiplier, 1) + sane(greenOffset, 0);
    const double b = straight(argb & 0xFF) * sane(blueMultiplier, 1) + sane(blueOffset, 0);
    const std::uint32_t na = channel(a * sane(alphaMultiplier, 1) + sane(alphaOffset, 0));
    // Uses the new alpha, so colour never exceeds it. Clamping comes before the product: straight
    // 300 at new alpha 128 gives 255 * 128 / 255 = 128, where 300 would give 151 and break the
    // premultiplied form.
    const auto premul = [na](double c) { return channel(std::clamp(c, 0.0, 255.0) * na / 255.0); };
    return (na << 24) | (premul(r) << 16) | (premul(g) << 8) | premul(b);
}

void ColorTransform::applyTo(Bitmap& bitmap) const {
    if (identity()) return;
    for (std::uint32_t& p : bitmap.pixels) p = apply(p);
}

}  // namespace gld
