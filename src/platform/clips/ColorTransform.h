#pragma once
#include <cstdint>

#include "platform/render/Bitmap.h"

namespace gld {

// A colour transform as the old runtime had it: each channel becomes channel × multiplier +
// offset (offsets in 0..255 steps), worked on straight (not premultiplied) colour and clamped to
// 0..255. It changes only pixels that something was drawn on: transparent pixels stay transparent
// whatever the alpha offset.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    bool identity() const;
    // One premultiplied ARGB pixel.
    std::uint32_t apply(std::uint32_t argb) const;
    void applyTo(Bitmap& bitmap) const;
};

}  // namespace gld
