/*
 * Draws a clip into a new bitmap filled with opaque white. The own-size variant derives whole
 * pixel dimensions from the clip's bounds and hands over to the general one with the identity
 * matrix.
 */
#include "platform/clips/ClipRaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Trace.h"

namespace gld {
namespace {
constexpr int kMaxSide = 16384;
}  // namespace

Bitmap ClipRaster::overWhite(const Clip& clip, int width, int height, const ClipMatrix& matrix) {
    const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
    if (w != width || h != height)
        Trace::line("clip " + clip.className() + ": a picture of " + std::to_string(width) + " x " +
                    std::to_string(height) + " is made " + std::to_string(w) + " x " + std::to_string(h));
    Bitmap out(w, h, 0xffffffffu);
    clip.draw(out, matrix);
    return out;
}

Bitmap ClipRaster::overWhiteAtOwnSize(const Clip& clip) {
    const ClipRect b = clip.bounds();
    if (b.empty() || !std::isfinite(b.width) || !std::isfinite(b.height)) return {};
    // Capped while still a double, because converting a value beyond int's range is undefined.
    // Bounds of 120.7 by 40.2 give 120 by 40; a side under 1 gives an empty picture.
    const double w = std::min(std::floor(b.width), static_cast<double>(kMaxSide));
    const double h = std::min(std::floor(b.height), static_cast<double>(kMaxSide));
    if (w < 1 || h < 1) return {};
    return overWhite(clip, static_cast<int>(w), static_cast<int>(h));
}

}  // namespace gld
