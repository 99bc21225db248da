/*
 * Reads and scales packed ARGB texels in floating point. Both lookups turn a texture coordinate
 * into a texel position and clamp it to the picture before reading. Blended and scaled results go
 * through one packing step that rounds and limits each channel, so none can spill into its
 * neighbour's bits.
 */
#include "platform/effects/EffectSampler.h"

#include <algorithm>
#include <cmath>

namespace gld {
namespace {
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xffu; }

std::uint32_t pack(double a, double r, double g, double b) {
    auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
}  // namespace

std::uint32_t EffectSampler::nearest(const Bitmap& bitmap, double u, double v) {
    if (bitmap.empty()) return 0;
    const double fx = finiteOr(u, 0.0) * bitmap.width, fy = finiteOr(v, 0.0) * bitmap.height;
    // The clamp comes before the cast, since converting a double outside int's range is undefined.
    // At width 4, u = 1 gives 4 and is cut to column 3.
    const int x = static_cast<int>(std::clamp(std::floor(fx), 0.0, static_cast<double>(bitmap.width - 1)));
    const int y = static_cast<int>(std::clamp(std::floor(fy), 0.0, static_cast<double>(bitmap.height - 1)));
    return bitmap.at(x, y);
}

std::uint32_t EffectSampler::linear(const Bitmap& bitmap, double u, double v) {
    if (bitmap.empty()) return 0;
    const double maxX = bitmap.width - 1, maxY = bitmap.height - 1;
    // Half a texel comes off because texel centres lie at (i + 0.5) / n: at width 4, u = 0.375
    // gives exactly 1, so column 1 is read unmixed.
    const double fx = std::clamp(finiteOr(u, 0.0) * bitmap.width - 0.5, 0.0, maxX);
    const double fy = std::clamp(finiteOr(v, 0.0) * bitmap.height - 0.5, 0.0, maxY);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    // In the last column or row the neighbour is the texel itself, which makes the blend harmless
    // there.
    const int x1 = std::min(x0 + 1, bitmap.width - 1), y1 = std::min(y0 + 1, bitmap.height - 1);
    const double tx = fx - x0, ty = fy - y0;
    const std::uint32_t p00 = bitmap.at(x0, y0), p10 = bitmap.at(x1, y0), p01 = bitmap.at(x0, y1),
                        p11 = bitmap.at(x1, y1);
    double out[4];
    for (int i = 0; i < 4; ++i) {
        // Shifts 24, 16, 8 and 0 give alpha, red, green and blue, the order pack takes them in.
        const int shift = 24 - 8 * i;
        const double top = channel(p00, shift) * (1 - tx) + channel(p10, shift) * tx;
        const double bottom = channel(p01, shift) * (1 - tx) + channel(p11, shift) * tx;
        out[i] = top * (1 - ty) + bottom * ty;
    }
    return pack(out[0], out[1], out[2], out[3]);
}

std::uint32_t EffectSampler::scale(std::uint32_t argb, double a, double r, double g, double b) {
    // A non-finite factor counts as 0; std::clamp alone would let NaN through to the rounding.
    auto f = [](double v) { return std::clamp(finiteOr(v, 0.0), 0.0, 1.0); };
    return pack(channel(argb, 24) * f(a), channel(argb, 16) * f(r), channel(argb, 8) * f(g), channel(argb, 0) * f(b));
}

}  // namespace gld
