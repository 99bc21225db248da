#pragma once
#include "platform/render/Bitmap.h"

namespace gld {

// Copying rectangles of pixels between bitmaps, as frames are copied into the cells of a sprite
// sheet. Everything outside either bitmap is cut off; negative sizes copy nothing.
class BitmapCopy {
public:
    // Replaces dst's pixels at (dx, dy) with src's rectangle (sx, sy, w, h), alpha included.
    static void copyPixels(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy);
    // Lays src's rectangle over dst's pixels (premultiplied source over).
    static void drawPixels(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy);
};

}  // namespace gld
