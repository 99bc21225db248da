#pragma once
#include <cstdint>

namespace gld {

// Conversions between straight and premultiplied 0xAARRGGBB pixels, both rounding to nearest, so
// that premultiply(unpremultiply(p)) == p for every valid premultiplied pixel (no channel above alpha).
inline std::uint32_t premultiplyArgb(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xff) << 16) | (mul((argb >> 8) & 0xff) << 8) | mul(argb & 0xff);
}

inline std::uint32_t unpremultiplyArgb(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto div = [a](std::uint32_t c) {
        const std::uint32_t s = (c * 255 + a / 2) / a;
        return s > 255 ? 255u : s;
    };
    return (a << 24) | (div((argb >> 16) & 0xff) << 16) | (div((argb >> 8) & 0xff) << 8) | div(argb & 0xff);
}

}  // namespace gld
