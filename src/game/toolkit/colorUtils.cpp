/*
 * Splits packed colours into channels, joins them again and mixes between two stored colours.
 * calculateStartAndFinalColorsArgbs() fills the static channel fields that
 * calculateColorBasedOnProgress() reads, so it has to run first, and a second caller storing its
 * own pair replaces the first one's.
 */
#include "game/toolkit/colorUtils.h"

#include <cmath>

namespace gld {
namespace {
// A number cut towards zero to a 32-bit int; not-a-number gives 0 and the ends saturate.
int toInt(double v) {
    // Infinities give 0 here as well; only finite values reach the saturating tests below.
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    if (t >= 2147483647.0) return 2147483647;
    if (t <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(t);
}
}  // namespace

// The unsigned cast makes the shift bring in zeros for a negative colour. Bits 24 and up are
// masked off, so 0xFF336699 gives red 0x33.
int colorUtils::getRed(int color) { return static_cast<int>((static_cast<std::uint32_t>(color) >> 16) & 0xffu); }
int colorUtils::getGreen(int color) { return static_cast<int>((static_cast<std::uint32_t>(color) >> 8) & 0xffu); }
int colorUtils::getBlue(int color) { return static_cast<int>(static_cast<std::uint32_t>(color) & 0xffu); }

int colorUtils::toRGB(int red, int green, int blue) {
    // Shifted as unsigned words so that negative or large channels wrap instead of overflowing.
    const std::uint32_t v = (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
                            static_cast<std::uint32_t>(blue);
    return static_cast<int>(v);
}

std::array<int, 2> colorUtils::calculateStartAndFinalColorsArgbs(std::uint32_t initColor, std::uint32_t finalColor) {
    const int a = static_cast<int>(initColor), b = static_cast<int>(finalColor);
    rStart = getRed(a);
    gStart = getGreen(a);
    bStart = getBlue(a);
    rFinal = getRed(b);
    gFinal = getGreen(b);
    bFinal = getBlue(b);
    return {getRed(a), getRed(b)};
}

std::uint32_t colorUtils::calculateColorBasedOnProgress(double p) {
    // Red going from 255 to 0 at progress 0.5 is 127.5, cut to 127. Unset channels are
    // not-a-number, which toInt() turns into 0.
    const int r = toInt(rStart + (rFinal - rStart) * p);
    const int g = toInt(gStart + (gFinal - gStart) * p);
    const int b = toInt(bStart + (bFinal - bStart) * p);
    return static_cast<std::uint32_t>(toRGB(r, g, b));
}

void colorUtils::reset() { rStart = gStart = bStart = rFinal = gFinal = bFinal = kUnset; }

}  // namespace gld
