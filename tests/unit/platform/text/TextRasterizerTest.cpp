/*
 * Draws text into bitmaps and judges the result by its pixels: where the ink lies, what colour it
 * has and how many bands of rows it forms. Many tests compare render with measure, or one
 * rendering with another, so they do not need stored reference images. The faces are the game's
 * own, and styleOf supplies a style to vary. The last tests pass malformed text, extreme boxes and
 * zero sizes, where the output must stay bounded and consistent.
 */
#include "platform/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "TextTestSupport.h"
#include "platform/text/FontRegistry.h"

namespace gld {
namespace {

using testing::inkedRowBands;
using testing::inkOf;
using testing::TraceCapture;

// Sets just the face, size and colour; the other members keep the defaults of TextStyle.
TextStyle styleOf(const char* face, float size, std::uint32_t color = 0x2b1d14) {
    TextStyle s;
    s.face = face;
    s.size = size;
    s.color = color;
    return s;
}

TEST(TextRasterizer, EveryGameFaceDrawsInkInTheColourAsked) {
    const struct {
        const char* face;
        std::uint32_t color;
    } cases[] = {
        {"Albertus-Bold50", 0x2b1d14},
        {"Albertus-Medium18", 0xb3262d},
        {"ZuvadivAvaza34", 0x2f5d9f},
        {"ZuvadivAvaza24", 0xffffff},
    };
    for (const auto& c : cases) {
        const Bitmap b = TextRasterizer::render(styleOf(c.face, 30, c.color), "Galdimere", 300, 60);
        ASSERT_EQ(b.width, 300);
        ASSERT_EQ(b.height, 60);
        EXPECT_GT(inkOf(b).count, 300) << c.face;
        int solid = 0;
        for (std::uint32_t p : b.pixels) {
            const std::uint32_t a = p >> 24;
            // Skips empty pixels and faint edges, those under about a quarter coverage.
            if (a < 64) continue;
            // Premultiplied: each channel is the colour's channel scaled by the coverage.
            for (int shift : {16, 8, 0}) {
                // For example, a red channel of 0xb3 (179) at alpha 128 should be stored as about
                // 89.9. The tolerance of 1 allows for rounding either way.
                const double want = ((c.color >> shift) & 0xFF) * a / 255.0;
                ASSERT_NEAR(static_cast<double>((p >> shift) & 0xFF), want, 1.0) << c.face;
            }
            solid += a == 255 ? 1 : 0;
        }
        EXPECT_GT(solid, 50) << c.face << ": glyph stems are fully covered";
    }
}

TEST(TextRasterizer, AnUnknownFaceDrawsWithTheDefaultFaceAndIsTraced) {
    // Registers the faces before the capture starts, so that the default name is known and the
    // trace comes from the drawing.
    FontRegistry::shared().ensureRegistered();
    const std::string standIn = FontRegistry::shared().defaultFace();
    ASSERT_FALSE(standIn.empty());
    TraceCapture trace;
    const Bitmap unknown = TextRasterizer::render(styleOf("Not-A-Face-We-Have", 24), "Tournament", 200, 40);
    EXPECT_TRUE(trace.saw("Not-A-Face-We-Have"));
    EXPECT_TRUE(inkOf(unknown).any());
    // Identical pixels show that the default face was used, at the size asked for and not at its
    // nominal one.
    EXPECT_EQ(unknown.pixels, TextRasterizer::render(styleOf(standIn.c_str(), 24), "Tournament", 200, 40).pixels);
}

TEST(TextRasterizer, WrapsAtTheBoxWidth) {
    const TextStyle s = styleOf("Albertus-Medium18", 18);
    const std::string text = "WIDE WIDE WIDE WIDE";  // no descenders: every line is its own band of ink
    // A box width of 0 means no wrapping, so these are the natural widths. The boxes below are
    // derived from them and hold whatever the font's exact advances are.
    const float one = TextRasterizer::measure(s, "WIDE", 0).width;
    const float two = TextRasterizer::measure(s, "WIDE WIDE", 0).width;
    const float all = TextRasterizer::measure(s, text, 0).width;
    // The wider half of the word: a box this wide holds "WI" or "DE" but not "WIDE", so each of
    // the four words takes two lines.
    const float half = std::max(TextRasterizer::measure(s, "WI", 0).width, TextRasterizer::measure(s, "DE", 0).width);
    ASSERT_LT(two, all);
    // The pairs one pixel apart test the limit itself: text exactly as wide as the box stays on
    // the line, and one pixel less moves a word. Short of two words, the four words take four
    // lines.
    const struct {
        const char* what;
        float boxW;
        int lines;
    } cases[] = {
        {"a wide box", 1000, 1},
        {"exactly the text's width", all, 1},
        {"a pixel short of it", all - 1, 2},
        {"two words a line", two, 2},
        {"a pixel short of two words", two - 1, 4},
        {"one word a line", one, 4},
        {"words broken in two", half, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextRasterizer::measure(s, text, c.boxW).lines, c.lines) << c.what;
        const Bitmap b = TextRasterizer::render(s, text, c.boxW, 300);
        // Counts the lines in the drawing as well, so measure and render cannot disagree about the
        // breaks.
        EXPECT_EQ(inkedRowBands(b), c.lines) << c.what;
        EXPECT_LE(inkOf(b, 1).maxX, b.width - 1) << c.what;
    }
    TextStyle noWrap = s;
    noWrap.wrap = false;
    EXPECT_EQ(TextRasterizer::measure(noWrap, text, one).lines, 1);
    EXPECT_EQ(TextRasterizer::measure(noWrap, "WIDE\nWIDE", one).lines, 2) << "newlines break even without wrapping";
}

TEST(TextRasterizer, AlignmentMovesTheInkAcrossAndDownTheBox) {
    constexpr int W = 300, H = 150;
    TextStyle s = styleOf("ZuvadivAvaza24", 24);
    s.align = TextAlign::Left;
    s.valign = TextVAlign::Top;
    // Draws the same word in the same box and changes only the alignment, so any difference in the
    // ink comes from that.
    const auto ink = [&](TextAlign a, TextVAlign v) {
        TextStyle t = s;
        t.align = a;
        t.valign = v;
        return inkOf(TextRasterizer::render(t, "HONOUR", W, H));
    };
    const auto left = ink(TextAlign::Left, TextVAlign::Top);
    const auto centre = ink(TextAlign::Center, TextVAlign::Center);
    const auto right = ink(TextAlign::Right, TextVAlign::Bottom);
    ASSERT_TRUE(left.any() && centre.any() && right.any());
    // Equal widths show that moving the word to the right edge neither clipped nor reshaped it.
    EXPECT_EQ(left.width(), right.width());

    // The ink limits leave a few pixels, since glyphs have side bearings and the line box is
    // taller than its letters.
    EXPECT_LT(left.minX, 6);
    EXPECT_NEAR(centre.centreX(), W / 2.0, 3);
    EXPECT_GT(right.maxX, W - 7);

    EXPECT_LT(left.minY, 12);
    EXPECT_NEAR(centre.centreY(), H / 2.0, 6);
    EXPECT_GT(right.maxY, H - 14);
    EXPECT_EQ(ink(TextAlign::Right, TextVAlign::Top).minY, left.minY) << "horizontal alignment leaves the height";
}

TEST(TextRasterizer, MeasureAgreesWithWhatRenderDraws) {
    const auto make = [](const char* face, float size, float outline = 0, float leading = 0) {
        TextStyle s = styleOf(face, size);
        s.outlineWidth = outline;
        s.outlineColor = 0xffffff;
        s.leading = leading;
        return s;
    };
    const struct {
        const char* what;
        TextStyle style;
        const char* text;
        float boxW;
        float scale;
    } cases[] = {
        {"one heading", make("Albertus-Bold50", 50), "Galdimere", 400, 1},
        {"a wrapped caption", make("ZuvadivAvaza24", 24), "Sir Percival waited and waited, but still no fish.", 250, 1},
        {"outlined bar numbers", make("Albertus-Medium18", 14, 2), "1000/1000", 90, 1},
        {"lines with leading", make("ZuvadivAvaza34", 34, 0, 12), "Joust\nArchery\nFishing", 300, 1},
        {"drawn at twice the scale", make("Albertus-Medium18", 18, 1.5f), "Gold 340, Honour 55", 300, 2},
    };
    for (const auto& c : cases) {
        // Measure answers in box units even when a scale is given, so the results are multiplied
        // by the scale before they are compared with pixels.
        const TextMetrics m = TextRasterizer::measure(c.style, c.text, c.boxW, c.scale);
        // The 40 units of extra height let ink that runs past the measured height show up, where a
        // tight box would cut it off and hide it.
        const Bitmap b = TextRasterizer::render(c.style, c.text, c.boxW, m.height + 40, c.scale);
        const auto ink = inkOf(b, 1);
        ASSERT_TRUE(ink.any()) << c.what;
        const double px = c.style.size * c.scale;
        // Since maxX is the last inked column, maxX + 1 is the right edge. One more pixel is
        // allowed for a soft glyph edge.
        EXPECT_LE(ink.maxX + 1, std::ceil(m.width * c.scale) + 1) << c.what;
        // Guards against a measurement that is too generous. With a size of 50 at scale 1 the ink
        // may end at most 15 pixels short of the measured width.
        EXPECT_GT(ink.maxX + 1, m.width * c.scale - 0.3 * px) << c.what << ": the widest line reaches its width";
        EXPECT_LE(ink.maxY + 1, std::ceil(m.height * c.scale) + 1) << c.what;
        EXPECT_GT(ink.maxY + 1, m.height * c.scale - 0.5 * px) << c.what;
    }
}

TEST(TextRasterizer, LeadingAddsSpaceBetweenLinesOnly) {
    TextStyle tight = styleOf("ZuvadivAvaza24", 24);
    TextStyle loose = tight;
    loose.leading = 12;
    const char* text = "HORSE\nLANCE\nSHIELD";
    // Three lines have two gaps, and 2 times 12 is 24. Leading added after the last line as well
    // would give 36.
    EXPECT_FLOAT_EQ(TextRasterizer::measure(loose, text, 300).height - TextRasterizer::measure(tight, text, 300).height,
                    24);
    const auto a = inkOf(TextRasterizer::render(tight, text, 300, 200));
    const auto b = inkOf(TextRasterizer::render(loose, text, 300, 200));
    EXPECT_EQ(b.minY, a.minY) << "the first line stays where it was";
    EXPECT_EQ(b.maxY - a.maxY, 24);
    // A single line has no gap, so the leading must not change its height.
    EXPECT_FLOAT_EQ(TextRasterizer::measure(loose, "HORSE", 300).height,
                    TextRasterizer::measure(tight, "HORSE", 300).height);
}

TEST(TextRasterizer, ScaleDrawsTheSameLayoutWithMorePixels) {
    const TextStyle s = styleOf("Albertus-Bold50", 25);
    const Bitmap one = TextRasterizer::render(s, "Victory!", 200, 50, 1);
    const Bitmap two = TextRasterizer::render(s, "Victory!", 200, 50, 2);
    EXPECT_EQ(two.width, 400);
    EXPECT_EQ(two.height, 100);
    const auto a = inkOf(one), b = inkOf(two);
    // Glyphs are drawn anew at the larger size rather than enlarged, so the ink is only about
    // twice as wide; 4 percent is allowed.
    EXPECT_NEAR(b.width(), 2.0 * a.width(), 0.04 * b.width());
    EXPECT_NEAR(b.height(), 2.0 * a.height(), 3);
    // The measured width stays in box units, so doubling the scale must leave it nearly the same.
    EXPECT_NEAR(TextRasterizer::measure(s, "Victory!", 200, 2).width, TextRasterizer::measure(s, "Victory!", 200).width,
                1.5);
}

TEST(TextRasterizer, TheOutlineRingsTheGlyphsInItsOwnColour) {
    TextStyle plain = styleOf("Albertus-Bold50", 40, 0xe8b730);
    TextStyle outlined = plain;
    outlined.outlineWidth = 3;
    outlined.outlineColor = 0x2b1d14;
    const Bitmap p = TextRasterizer::render(plain, "Sir", 200, 80);
    const Bitmap o = TextRasterizer::render(outlined, "Sir", 200, 80);
    const auto pi = inkOf(p), oi = inkOf(o);
    // An outline of 3 adds 3 pixels on each side, 6 in all.
    EXPECT_NEAR(oi.width(), pi.width() + 6, 2);
    EXPECT_NEAR(oi.height(), pi.height() + 6, 2);
    int fill = 0, ring = 0;
    // The bounds start inside out, so the first fill pixel sets all four of them.
    int fillMinX = o.width, fillMaxX = -1, fillMinY = o.height, fillMaxY = -1;
    for (int y = 0; y < o.height; ++y) {
        for (int x = 0; x < o.width; ++x) {
            const std::uint32_t px = o.at(x, y);
            // Only opaque pixels are sorted by colour, because premultiplied channels equal the
            // plain colour only at full alpha. Pixels where fill and ring blend match neither
            // colour and are left out of both counts.
            if ((px >> 24) != 255) continue;
            ring += (px & 0xFFFFFF) == 0x2b1d14;
            if ((px & 0xFFFFFF) != 0xe8b730) continue;
            ++fill;
            fillMinX = std::min(fillMinX, x), fillMaxX = std::max(fillMaxX, x);
            fillMinY = std::min(fillMinY, y), fillMaxY = std::max(fillMaxY, y);
        }
    }
    EXPECT_GT(fill, 100);
    EXPECT_GT(ring, 100);
    // The fill sits in the middle of its ring, the ring about as thick on every side.
    EXPECT_NEAR(fillMinX - oi.minX, oi.maxX - fillMaxX, 1);
    EXPECT_NEAR(fillMinY - oi.minY, oi.maxY - fillMaxY, 1);
    // With the two sides alike, this makes sure that the ring has real thickness; with no ring at
    // all the difference would be 0.
    EXPECT_GE(fillMinX - oi.minX, 2);
    // The left-most inked column is the ring.
    for (int y = 0; y < o.height; ++y) {
        const std::uint32_t edge = o.at(oi.minX, y);
        if ((edge >> 24) == 255) {
            EXPECT_EQ(edge & 0xFFFFFF, 0x2b1d14u) << "row " << y;
        }
    }
}

TEST(TextRasterizer, MalformedUtf8IsDrawnSafely) {
    TraceCapture trace;  // the long text is cut, with a trace
    const TextStyle s = styleOf("Albertus-Medium18", 18);
    const struct {
        const char* what;
        // A hex escape takes in every hex digit that follows, so some literals below are split:
        // "\xFF" directly followed by "cd" would be read as one longer escape.
        std::string text;
        // The marks are counted too: a sequence cut short at the end gives one replacement mark,
        // while the two bytes of the overlong slash give one each.
        std::string drawnAs;  // empty: only survive
    } cases[] = {
        {"a stray byte shows a replacement mark",
         "ab\xFF"
         "cd",
         "ab\xEF\xBF\xBD"
         "cd"},
        {"a NUL does not end the text", std::string("ab\0cd", 5), "abcd"},
        {"a sequence cut at the end", "Gold \xE2\x82", "Gold \xEF\xBF\xBD"},
        {"an overlong slash",
         "1000\xC0\xAF"
         "1000",
         "1000\xEF\xBF\xBD\xEF\xBF\xBD"
         "1000"},
        {"nothing but garbage", std::string(300, '\x9F'), ""},
        {"a very long hostile text", std::string(20000, '\xE2'), ""},
    };
    for (const auto& c : cases) {
        const Bitmap b = TextRasterizer::render(s, c.text, 200, 100);
        const TextMetrics m = TextRasterizer::measure(s, c.text, 200);
        EXPECT_GE(m.lines, 1) << c.what;
        if (!c.drawnAs.empty()) {
            // Compares with the rendering of the well-formed text, so a mark that is missing,
            // doubled or misplaced changes the pixels.
            EXPECT_EQ(b.pixels, TextRasterizer::render(s, c.drawnAs, 200, 100).pixels) << c.what;
        }
    }
}

TEST(TextRasterizer, DegenerateBoxesAndStylesDrawNothingOrSomethingBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        // The rows give the values in this order: box width, box height, scale, size, outline and
        // leading.
        float boxW, boxH, scale, size, outline, leading;
    } cases[] = {
        {"negative box", -50, 20, 1, 18, 0, 0},
        {"NaN box", nan, nan, 1, 18, 0, 0},
        {"zero box", 0, 0, 1, 18, 0, 0},
        {"huge box", 1e9f, 40, 1, 18, 0, 0},
        {"zero scale", 100, 40, 0, 18, 0, 0},
        {"NaN scale", 100, 40, nan, 18, 0, 0},
        {"huge scale", 100, 40, 1e6f, 18, 0, 0},
        {"huge size", 100, 40, 1, 1e9f, 0, 0},
        {"infinite outline", 100, 40, 1, 18, inf, 0},
        {"hugely negative leading", 100, 40, 1, 18, 0, -1e9f},
    };
    for (const auto& c : cases) {
        TextStyle s = styleOf("ZuvadivAvaza24", c.size);
        s.outlineWidth = c.outline;
        s.leading = c.leading;
        const Bitmap b = TextRasterizer::render(s, "One two three four five", c.boxW, c.boxH, c.scale);
        // Neither side may exceed 4096 pixels. The huge scale alone would otherwise ask for a
        // width of 100 million.
        EXPECT_LE(b.width, 4096) << c.what;
        EXPECT_LE(b.height, 4096) << c.what;
        // The pixel count must match the reported size even for an empty bitmap, since code that
        // walks the rows relies on it.
        EXPECT_EQ(b.pixels.size(), static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height)) << c.what;
        const TextMetrics m = TextRasterizer::measure(s, "One two three four five", c.boxW, c.scale);
        // NaN or infinity going in must not come out of the metrics, where it would spread into
        // any layout computed from them.
        EXPECT_TRUE(std::isfinite(m.width) && std::isfinite(m.height)) << c.what;
    }
}

// Drawing at size 0 must match drawing at 50 pixel for pixel, 50 being the nominal size expected
// for this face.
TEST(TextRasterizer, ASizeOfZeroTakesTheFacesNominalSize) {
    EXPECT_EQ(TextRasterizer::render(styleOf("Albertus-Bold50", 0), "50", 140, 100).pixels,
              TextRasterizer::render(styleOf("Albertus-Bold50", 50), "50", 140, 100).pixels);
}

TEST(TextRasterizer, EmptyTextDrawsAnEmptyBox) {
    const TextStyle s = styleOf("Albertus-Medium18", 18);
    const Bitmap b = TextRasterizer::render(s, "", 100, 30);
    // The bitmap keeps the size of the box even though nothing is drawn in it.
    EXPECT_EQ(b.width, 100);
    EXPECT_FALSE(inkOf(b, 1).any());
    const TextMetrics m = TextRasterizer::measure(s, "", 100);
    // Zero lines here, although TextLayout::breakLines returns one empty line for an empty text.
    EXPECT_EQ(m.lines, 0);
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.height, 0);
}

}  // namespace
}  // namespace gld
