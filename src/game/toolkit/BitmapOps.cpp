/*
 * Copies pixels between bitmaps row by row, after clipping the source rectangle to the target;
 * inSquare() uses the same copy on a cleared square.
 */
#include "game/toolkit/BitmapOps.h"

#include <algorithm>
#include <cstring>

namespace gld {

void BitmapOps::copyPixels(const Bitmap& src, Bitmap& dst, long long x, long long y) {
    if (src.empty() || dst.empty()) return;
    // A pixel store shorter than its stated size is not read at all.
    if (src.pixels.size() < static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height)) return;
    const long long x0 = std::max<long long>(0, x);
    const long long y0 = std::max<long long>(0, y);
    const long long x1 = std::min<long long>(dst.width, x + src.width);
    const long long y1 = std::min<long long>(dst.height, y + src.height);
    if (x0 >= x1 || y0 >= y1) return;
    const auto run = static_cast<std::size_t>(x1 - x0);
    for (long long row = y0; row < y1; ++row) {
        // The clipped part is skipped in the source: with x = -2 and a source 5 wide, x0 is 0,
        // three pixels are copied and reading starts at column 2.
        const auto from =
            static_cast<std::size_t>(row - y) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(x0 - x);
        const auto to =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(dst.width) + static_cast<std::size_t>(x0);
        std::memcpy(&dst.pixels[to], &src.pixels[from], run * sizeof(std::uint32_t));
    }
}

Bitmap BitmapOps::inSquare(const Bitmap& src, int side) {
    Bitmap out(side, side, 0);
    // A source larger than the square is cropped at the right and bottom.
    copyPixels(src, out, 0, 0);
    return out;
}

}  // namespace gld
