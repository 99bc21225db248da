#pragma once
#include <array>
#include <cstdint>
#include <limits>

namespace gld {

// Splits 24-bit colours into channels, joins channels into a colour and mixes linearly between
// two stored colours. The stored colours are one pair for the whole run (the victory screen's
// fading backdrop is the only user).
class colorUtils {
public:
    static int getRed(int color);
    static int getGreen(int color);
    static int getBlue(int color);
    // red << 16 | green << 8 | blue; nothing is masked or clamped, so an out-of-range channel
    // spills into the bits above it.
    static int toRGB(int red, int green, int blue);

    // Stores both colours' channels; returns the start's red and the final's red.
    static std::array<int, 2> calculateStartAndFinalColorsArgbs(std::uint32_t initColor, std::uint32_t finalColor);
    // Each channel start + (final - start) × progress, cut towards zero. Progress outside 0..1
    // extrapolates without clamping. Before any colours were stored the result is black.
    static std::uint32_t calculateColorBasedOnProgress(double currentProgress);

    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    static inline double rStart = kUnset, gStart = kUnset, bStart = kUnset;
    static inline double rFinal = kUnset, gFinal = kUnset, bFinal = kUnset;
    // Forgets the stored colours (tests).
    static void reset();
};

}  // namespace gld
