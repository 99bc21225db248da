/*
 * Copies or blends a rectangle of pixels from one bitmap to another. Both public methods first let
 * clip cut the request to what lies inside source and destination, then go through the result row
 * by row without further bounds checks. Positions become indices into rows that follow each other
 * without gaps.
 */
#include "platform/clips/BitmapCopy.h"

#include <algorithm>
#include <cstdint>

namespace gld {
namespace {

// The rectangle both bitmaps have room for, as a source origin, destination origin and size.
struct Span {
    long sx, sy, dx, dy, w, h;
};

bool clip(const Bitmap& src, long sx, long sy, long w, long h, const Bitmap& dst, long dx, long dy, Span& out) {
    if (w <= 0 || h <= 0 || src.empty() || dst.empty()) return false;
    // Cut to the source, then to the destination, moving the other origin along.
    if (sx < 0) {
        // The size shrinks by as much as the other origin moves: sx = -3, w = 10, dx = 5 becomes
        // sx = 0, w = 7, dx = 8.
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    // Has to follow the source cut, which may have raised dx: a dx of -2 with an sx of -3 is
    // already 1 here and needs no cut. From here sx only grows, so it stays at 0 or above.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min({w, static_cast<long>(src.width) - sx, static_cast<long>(dst.width) - dx});
    h = std::min({h, static_cast<long>(src.height) - sy, static_cast<long>(dst.height) - dy});
    // An origin past the right or lower edge has left a size of 0 or less.
    if (w <= 0 || h <= 0) return false;
    out = {sx, sy, dx, dy, w, h};
    return true;
}

std::size_t at(const Bitmap& b, long x, long y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x);
}

}  // namespace

void BitmapCopy::copyPixels(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy) {
    Span s{};
    if (!clip(src, sx, sy, w, h, dst, dx, dy, s)) return;
    for (long row = 0; row < s.h; ++row) {
        const auto from = src.pixels.begin() + static_cast<std::ptrdiff_t>(at(src, s.sx, s.sy + row));
        std::copy(from, from + s.w, dst.pixels.begin() + static_cast<std::ptrdiff_t>(at(dst, s.dx, s.dy + row)));
    }
}

void BitmapCopy::drawPixels(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy) {
    Span s{};
    if (!clip(src, sx, sy, w, h, dst, dx, dy, s)) return;
    for (long row = 0; row < s.h; ++row) {
        for (long col = 0; col < s.w; ++col) {
            const std::uint32_t p = src.pixels[at(src, s.sx + col, s.sy + row)];
            std::uint32_t& d = dst.pixels[at(dst, s.dx + col, s.dy + row)];
            // The share of the destination that shows through: none under source alpha 255, all of
            // it under alpha 0.
            const std::uint32_t keep = 255 - (p >> 24);
            const auto over = [keep](std::uint32_t sc, std::uint32_t dc) {
                // Adding 127 rounds to the nearest. A source value of 64 with alpha 128 over 200
                // keeps 127: 200 * 127 / 255 rounds to 100, and the result is 164. The cap stops a
                // colour larger than its alpha from spilling into the neighbouring channel.
                return std::min<std::uint32_t>(255, sc + (dc * keep + 127) / 255);
            };
            d = over(p >> 24, d >> 24) << 24 | over((p >> 16) & 0xFF, (d >> 16) & 0xFF) << 16 |
                over((p >> 8) & 0xFF, (d >> 8) & 0xFF) << 8 | over(p & 0xFF, d & 0xFF);
        }
    }
}

}  // namespace gld
