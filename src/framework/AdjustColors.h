#pragma once
#include <cstdint>

#include "framework/ColorMatrixFilter.h"
#include "platform/clips/ColorTransform.h"

namespace gld {

// Colour filters for drawn objects.
class AdjustColors {
public:
    // A standard hue, saturation, brightness and contrast adjustment, each amount in -100..100
    // (hue in -180..180 degrees); all 0 give the identity. Applied in the order hue, contrast,
    // brightness, saturation.
    static ColorMatrixFilter HSB(int hue = 0, int saturation = 0, int brightness = 0, int contrast = 0);
    // A tint towards `tint` (0xRRGGBB) by the strength `alpha`: each colour channel is multiplied by
    // 1 − alpha and gets the tint's channel × alpha as offset; opacity untouched.
    static ColorTransform getColor(std::uint32_t tint, double alpha);
};

}  // namespace gld
