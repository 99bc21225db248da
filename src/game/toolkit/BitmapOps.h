#pragma once
#include "platform/render/Bitmap.h"

namespace gld {

// Pixel copies between bitmaps of the toolkit's sheets.
class BitmapOps {
public:
    // Copies every pixel of `src` into `dst` with its top-left corner at (x, y), replacing what
    // was there; the part that falls outside `dst` is left out.
    static void copyPixels(const Bitmap& src, Bitmap& dst, long long x, long long y);
    // `src` at the top-left corner of a transparent square of `side` pixels.
    static Bitmap inSquare(const Bitmap& src, int side);
};

}  // namespace gld
