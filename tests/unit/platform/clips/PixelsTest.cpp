/*
 * Checks pixel copying between bitmaps and colour transforms on single pixels. Both work on 32-bit
 * values with alpha in the top byte and colour premultiplied by it. Tables of cases cover clipping
 * at the edges, and values whose results would leave the range of a byte.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clips/BitmapCopy.h"
#include "platform/clips/ColorTransform.h"

namespace gld {
namespace {

// A 4 x 3 bitmap whose pixel (x, y) is 0xff0000yx, so every copied pixel says where it came from.
Bitmap numbered() {
    Bitmap b(4, 3);
    for (int y = 0; y < 3; ++y) {
        // The shift binds before the or, so pixel (2, 1) becomes 0xff000012.
        for (int x = 0; x < 4; ++x) b.set(x, y, 0xff000000u | static_cast<std::uint32_t>(y << 4 | x));
    }
    return b;
}

TEST(BitmapCopy, CopiesTheRectangleBothBitmapsHaveRoomFor) {
    struct Case {
        const char* what;
        int sx, sy, w, h, dx, dy;
        int copied;  // pixels that changed in the 3 x 3 destination
        int probeX, probeY;
        std::uint32_t probe;  // destination pixel afterwards
    };
    // An origin before a bitmap cuts the rectangle and shifts the rest. With source origin -1, -1
    // the first row and column are lost, source (0, 0) lands on (1, 1) and 2 x 2 pixels remain.
    // With destination origin -2, -1 source (2, 1) lands on (0, 0).
    const std::vector<Case> cases{
        {"whole source, cut to the destination", 0, 0, 4, 3, 0, 0, 9, 2, 2, 0xff000022},
        {"an inner rectangle", 1, 1, 2, 2, 1, 0, 4, 1, 0, 0xff000011},
        {"source origin before the bitmap", -1, -1, 3, 3, 0, 0, 4, 1, 1, 0xff000000},
        {"destination origin before the bitmap", 0, 0, 4, 3, -2, -1, 4, 0, 0, 0xff000012},
        {"past the source's right edge", 3, 0, 5, 1, 0, 2, 1, 0, 2, 0xff000003},
        {"nothing: negative width", 0, 0, -1, 3, 0, 0, 0, 0, 0, 0x11111111},
        {"nothing: wholly outside", 10, 10, 2, 2, 0, 0, 0, 0, 0, 0x11111111},
        {"nothing: destination wholly outside", 0, 0, 2, 2, 3, 3, 0, 0, 0, 0x11111111},
    };
    for (const Case& c : cases) {
        // No pixel of the source has this value, so each pixel that differs afterwards was copied.
        Bitmap dst(3, 3, 0x11111111);
        BitmapCopy::copyPixels(numbered(), c.sx, c.sy, c.w, c.h, dst, c.dx, c.dy);
        int changed = 0;
        for (std::uint32_t p : dst.pixels) changed += p != 0x11111111;
        EXPECT_EQ(changed, c.copied) << c.what;
        EXPECT_EQ(dst.at(c.probeX, c.probeY), c.probe) << c.what;
    }
}

TEST(BitmapCopy, CopyReplacesAndDrawBlends) {
    Bitmap src(1, 1, 0x80800000);  // half-transparent red, premultiplied
    Bitmap copied(1, 1, 0xff0000ff);
    BitmapCopy::copyPixels(src, 0, 0, 1, 1, copied, 0, 0);
    EXPECT_EQ(copied.at(0, 0), 0x80800000u);
    Bitmap drawn(1, 1, 0xff0000ff);
    BitmapCopy::drawPixels(src, 0, 0, 1, 1, drawn, 0, 0);
    // The source is added to the destination scaled by 1 - 128/255: blue 255 becomes 127 or 0x7f,
    // red is 0x80 and alpha 128 + 127 = 255.
    EXPECT_EQ(drawn.at(0, 0), 0xff80007fu);
}

TEST(ColorTransform, WorksOnStraightColourAndKeepsEmptyPixelsEmpty) {
    struct Case {
        const char* what;
        ColorTransform t;
        std::uint32_t in, out;
    };
    ColorTransform redToGreen;
    redToGreen.redMultiplier = 0;
    redToGreen.greenOffset = 255;
    ColorTransform halfAlpha;
    halfAlpha.alphaMultiplier = 0.5;
    ColorTransform brighten;
    brighten.redOffset = 100;
    // Without the rule for empty pixels, this offset would turn a fully transparent pixel opaque.
    brighten.alphaOffset = 255;
    ColorTransform wild;
    wild.redMultiplier = 1e9;
    wild.greenMultiplier = -5;
    // An offset that is not a number is ignored, so blue stays 0x30, while red is held at 255 and
    // green at 0.
    wild.blueOffset = std::nan("");
    // Colour is divided by alpha, changed and multiplied again. With half alpha, 0xffff8000 gets
    // alpha 127.5, rounded to 0x80; red 255 then becomes 0x80 and green 128 becomes 0x40.
    const std::vector<Case> cases{
        {"identity", ColorTransform{}, 0x80402010, 0x80402010},
        {"red becomes green", redToGreen, 0xffff0000, 0xff00ff00},
        {"half alpha premultiplies again", halfAlpha, 0xffff8000, 0x80804000},
        {"offsets on half-covered pixels", brighten, 0x80400000, 0xffe40000},  // straight red 128 + 100
        {"transparent stays transparent", brighten, 0x00000000, 0x00000000},
        {"out-of-range values are clamped", wild, 0xff102030, 0xffff0030},
    };
    for (const Case& c : cases) EXPECT_EQ(c.t.apply(c.in), c.out) << c.what << std::hex << " got " << c.t.apply(c.in);
}

}  // namespace
}  // namespace gld
