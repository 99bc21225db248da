#pragma once
#include <cstdint>

#include "platform/render/Bitmap.h"

namespace gld {

// Texture lookups for effect programs run on the CPU, on premultiplied 0xAARRGGBB bitmaps.
// Coordinates are texture coordinates (0..1 across the picture, texel centres at (i + 0.5) / n);
// lookups outside are clamped to the edge, and non-finite coordinates read the edge too.
class EffectSampler {
public:
    // Bilinear filtering between the four nearest texels.
    static std::uint32_t linear(const Bitmap& bitmap, double u, double v);
    // The nearest texel.
    static std::uint32_t nearest(const Bitmap& bitmap, double u, double v);
    // Multiplies each channel (a, r, g, b) by its factor, each cut to 0..1, and rounds.
    static std::uint32_t scale(std::uint32_t argb, double a, double r, double g, double b);
};

}  // namespace gld
