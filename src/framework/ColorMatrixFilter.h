#pragma once
#include <array>
#include <cstdint>

#include "platform/render/Bitmap.h"

namespace gld {

// A 4 × 5 colour matrix as the old runtime's filter had it, rows red, green, blue, alpha; each
// row is four multipliers of (r, g, b, a) and an offset in 0..255 steps, worked on straight colour.
struct ColorMatrixFilter {
    std::array<double, 20> matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    // One 0xRRGGBB colour.
    std::uint32_t applyRgb(std::uint32_t rgb) const;
    // One premultiplied ARGB pixel.
    std::uint32_t apply(std::uint32_t argb) const;
    void applyTo(Bitmap& bitmap) const;
};

}  // namespace gld
