/*
 * Draws fixture clips into bitmaps and checks the pixels that come out. The usual path is to
 * instantiate a clip, change its frame or its children, then call render for a new bitmap or draw
 * for one the caller holds, and read back single pixels or the extent of the ink. Pixels are
 * premultiplied ARGB, so a half transparent colour has its channels halved as well. Table cases
 * take a fresh instance, which keeps one case's state out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "ClipTestSupport.h"
#include "platform/clips/Clip.h"

namespace gld {
namespace {

using gld::testing::alphaOf;
using gld::testing::goodClips;
using gld::testing::inkOf;
using gld::testing::rgbOf;
using gld::testing::TraceCapture;

// Compares channel by channel, since rounding in a blend can shift a channel slightly. 0x80800000
// and 0x7f7f0000 count as near, being one apart in two channels, although as whole numbers they
// are far apart.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 2) {
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

TEST(ClipDraw, EachFrameDrawsItsOwnContentWhereTheMatrixPutsIt) {
    struct Case {
        int frame;
        ClipMatrix matrix;
        int size;
        std::uint32_t colour;
        // Inclusive pixel bounds: a square from -10 to 10 moved by 50 covers 40 to 60, so its last
        // pixel is 59.
        int minX, minY, maxX, maxY;
    };
    // squares: frame 1 is a red square at (-10, -10, 20, 20), frame 2 a blue one at (10, 10, 20, 20).
    const std::vector<Case> cases{
        {1, ClipMatrix::translation(50, 50), 100, 0xff0000, 40, 40, 59, 59},
        {2, ClipMatrix::translation(50, 50), 100, 0x0000ff, 60, 60, 79, 79},
        {1, ClipMatrix::scaleThenTranslate(2, 2, 100, 100), 200, 0xff0000, 80, 80, 119, 119},
        {1, ClipMatrix::scaleThenTranslate(0.5, 0.5, 10, 10), 40, 0xff0000, 5, 5, 14, 14},
        {2, ClipMatrix{-1, 0, 0, 1, 50, 50}, 100, 0x0000ff, 20, 60, 39, 79},  // mirrored
    };
    // The mirrored case takes x to 50 - x: the blue square's 10 to 30 becomes 20 to 40, hence
    // pixels 20 to 39, while y is only moved, to 60 to 79.
    for (const Case& c : cases) {
        Clip clip = goodClips().instantiate("squares");
        clip.gotoAndStop(c.frame);
        const Bitmap b = clip.render(c.size, c.size, c.matrix);
        const auto ink = inkOf(b);
        EXPECT_EQ(ink.minX, c.minX) << "frame " << c.frame;
        EXPECT_EQ(ink.minY, c.minY) << "frame " << c.frame;
        EXPECT_EQ(ink.maxX, c.maxX) << "frame " << c.frame;
        EXPECT_EQ(ink.maxY, c.maxY) << "frame " << c.frame;
        // The middle pixel lies well inside the square, clear of edge blending, so its colour can
        // be compared exactly.
        const int cx = (c.minX + c.maxX) / 2;
        const int cy = (c.minY + c.maxY) / 2;
        EXPECT_EQ(b.at(cx, cy), 0xff000000u | c.colour) << "frame " << c.frame;
    }
}

TEST(ClipDraw, AnEmptyFrameDrawsNothing) {
    Clip clip = goodClips().instantiate("squares");
    clip.gotoAndStop("empty");
    const Bitmap b = clip.render(100, 100, ClipMatrix::translation(50, 50));
    EXPECT_EQ(inkOf(b, 1).count, 0);
}

TEST(ClipDraw, LayeredArtBeyondTheViewBoxStillDraws) {
    std::string problem;
    auto doc = ClipDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-10 -10 20 20'>"
        "<g opacity='0.5'><rect x='-30' y='-30' width='20' height='20' fill='#0000ff'/></g></svg>",
        "beyond", problem);
    ASSERT_TRUE(doc) << problem;
    // The rectangle spans -30 to -10, wholly outside the viewBox of -10 to 10. Moved by 40 it
    // covers pixels 10 to 30, so (20, 20) sees it unless the layer is clipped to the viewBox.
    const Bitmap b = Clip(doc).render(40, 40, ClipMatrix::translation(40, 40));
    EXPECT_TRUE(near(b.at(20, 20), 0x80000080)) << std::hex << b.at(20, 20);  // half blue, premultiplied
}

TEST(ClipDraw, DrawingLaysTheClipOverWhatTheBitmapHolds) {
    const Clip clip = goodClips().instantiate("squares");
    // An opaque green ground shows both halves of the rule: red replaces it inside the square at
    // 40 to 59, and (5, 5) keeps its green.
    Bitmap b(100, 100, 0xff00ff00);
    ASSERT_TRUE(clip.draw(b, ClipMatrix::translation(50, 50)));
    EXPECT_EQ(b.at(50, 50), 0xffff0000u);
    EXPECT_EQ(b.at(5, 5), 0xff00ff00u);
}

TEST(ClipDraw, ChildStateChangesThePicture) {
    struct Case {
        const char* what;
        void (*apply)(Clip&);
        int x, y;
        std::uint32_t expected;  // premultiplied ARGB at (x, y)
    };
    // The rows that change nothing are controls: they show that the pixel is coloured before
    // another row hides the child or switches its frame. White makes the tint easy to read,
    // because multiplying full channels by 0x804020 gives that very colour.
    const std::vector<Case> cases{
        {"shown child", [](Clip&) {}, 50, 10, 0xffff0000},
        {"hidden child draws nothing", [](Clip& c) { c.child("hideMe").setVisible(false); }, 50, 10, 0x00000000},
        {"tint multiplies", [](Clip& c) { c.child("white").setTint(0x804020); }, 10, 10, 0xff804020},
        {"half alpha", [](Clip& c) { c.child("white").setAlpha(0.5); }, 10, 10, 0x80808080},
        {"alpha 0 draws nothing", [](Clip& c) { c.child("white").setAlpha(0); }, 10, 10, 0x00000000},
        {"child frame by label", [](Clip& c) { c.child("lamp").gotoAndStop("on"); }, 90, 10, 0xffffff00},
        {"child first frame", [](Clip&) {}, 90, 10, 0xff000080},
    };
    for (const Case& c : cases) {
        Clip clip = goodClips().instantiate("children");
        c.apply(clip);
        const Bitmap b = clip.render(100, 100);
        EXPECT_TRUE(near(b.at(c.x, c.y), c.expected)) << c.what << ": got " << std::hex << b.at(c.x, c.y);
    }
}

TEST(ClipDraw, WidthScalesAboutTheRegistrationPoint) {
    struct Case {
        const char* child;
        int row;
        double width;
        int minX, maxX;
    };
    // The bounds follow from the registration point. For centred at x 50, a width of 50 reaches 25
    // to either side, so pixels 25 to 74; a width of 10 gives 45 to 54. The bar grows to the right
    // from 0.
    const std::vector<Case> cases{
        {"bar", 55, 40, 0, 39},  // registered at its own origin, the left edge
        {"bar", 55, 100, 0, 99},
        {"centred", 75, 50, 25, 74},  // data-reg="50 5": the middle stays put
        {"centred", 75, 10, 45, 54},
    };
    for (const Case& c : cases) {
        Clip clip = goodClips().instantiate("children");
        ClipChild child = clip.child(c.child);
        child.setWidth(c.width);
        EXPECT_NEAR(child.width(), c.width, 1e-6) << c.child;
        const Bitmap b = clip.render(100, 100);
        // Start values outside the row: if nothing is drawn they stay at 100 and -1 and both
        // expectations below fail.
        int minX = 100, maxX = -1;
        for (int x = 0; x < 100; ++x) {
            // Pixels less than half opaque do not count, so a faint blended edge cannot widen the
            // measured bar.
            if (alphaOf(b.at(x, c.row)) < 128) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        EXPECT_EQ(minX, c.minX) << c.child << " at " << c.width;
        EXPECT_EQ(maxX, c.maxX) << c.child << " at " << c.width;
    }
}

TEST(ClipDraw, AWidthOfZeroHidesTheChild) {
    Clip clip = goodClips().instantiate("children");
    clip.child("bar").setWidth(0);
    // The child is looked up anew and still shows the zero scale, so the state set through one
    // ClipChild is seen through the next.
    EXPECT_EQ(clip.child("bar").scaleX(), 0);
    const Bitmap b = clip.render(100, 100);
    EXPECT_EQ(alphaOf(b.at(10, 55)), 0u);
}

TEST(ClipDraw, NamesAreKeptApartPerParentAndPerEmbeddedClip) {
    Clip bars = goodClips().instantiate("bars");
    // Both bars hold a child called barGradient. Turning one red must leave the other green, and
    // narrowing the other to 50 must leave the first still drawn at x 150.
    bars.child("hungerBar/barGradient").gotoAndStop("red");
    bars.child("fatigueBar/barGradient").setWidth(50);
    const Bitmap b = bars.render(200, 40);
    EXPECT_EQ(b.at(150, 5), 0xffff0000u);
    EXPECT_EQ(b.at(25, 25), 0xff00ff00u);
    EXPECT_EQ(alphaOf(b.at(150, 25)), 0u);

    // An embedded family frame keeps its own gradient although the outer clip has one of the same id.
    Clip slot = goodClips().instantiate("inventoryButton");
    const ClipMatrix centre = ClipMatrix::translation(40, 40);
    EXPECT_EQ(slot.render(80, 80, centre).at(40, 40), 0xffff0000u);  // icons frame 1
    EXPECT_EQ(slot.render(80, 80, centre).at(40, 5), 0xff808080u);
    // The centre pixel follows the embedded icons clip: axe is the label of its green frame.
    slot.child("set").gotoAndStop("axe");
    EXPECT_EQ(slot.render(80, 80, centre).at(40, 40), 0xff00ff00u);
    slot.child("itemIcons").gotoAndStop("otherIcons");
    EXPECT_EQ(slot.render(80, 80, centre).at(40, 40), 0xffffff00u);
}

TEST(ClipDraw, TheColourTransformWorksOnTheClipsOwnPixels) {
    struct Case {
        const char* what;
        ColorTransform transform;
        std::uint32_t centre;  // the red square
        std::uint32_t corner;  // nothing drawn there
    };
    ColorTransform toBlue;
    toBlue.redMultiplier = 0;
    toBlue.blueOffset = 255;
    ColorTransform half;
    half.alphaMultiplier = 0.5;
    // The alpha offset of 255 would turn untouched pixels opaque if it were applied to the whole
    // bitmap. The corner must stay 0, while the red square gains green and becomes yellow.
    ColorTransform glow;
    glow.alphaOffset = 255;
    glow.greenOffset = 255;
    const std::vector<Case> cases{
        {"identity", ColorTransform{}, 0xffff0000, 0},
        {"red to blue", toBlue, 0xff0000ff, 0},
        {"half alpha, premultiplied", half, 0x80800000, 0},
        {"offsets leave empty pixels empty", glow, 0xffffff00, 0},
    };
    for (const Case& c : cases) {
        const Clip clip = goodClips().instantiate("squares");
        Bitmap b(100, 100);
        ASSERT_TRUE(clip.draw(b, ClipMatrix::translation(50, 50), c.transform));
        EXPECT_TRUE(near(b.at(50, 50), c.centre)) << c.what << ": got " << std::hex << b.at(50, 50);
        EXPECT_EQ(b.at(5, 5), c.corner) << c.what;
    }
}

TEST(ClipDraw, SmoothingOffDrawsHardEdges) {
    const Clip clip = goodClips().instantiate("button");  // round corners, a circle, text
    const auto partial = [](const Bitmap& b) {
        int n = 0;
        for (std::uint32_t p : b.pixels) n += alphaOf(p) > 0 && alphaOf(p) < 255;
        return n;
    };
    // A factor of 1.3 puts edges between pixels, for example 1 at 1.3, so hard edges in the second
    // count come from the smoothing flag and not from lucky alignment.
    const ClipMatrix m = ClipMatrix::scaleThenTranslate(1.3, 1.3, 130, 65);
    EXPECT_GT(partial(clip.render(260, 130, m, {}, true)), 50);
    EXPECT_EQ(partial(clip.render(260, 130, m, {}, false)), 0);
}

TEST(ClipDraw, BadTargetsAndMatricesAreRefusedWithoutHarm) {
    const Clip clip = goodClips().instantiate("squares");
    TraceCapture trace;
    Bitmap empty;
    EXPECT_FALSE(clip.draw(empty));
    EXPECT_TRUE(trace.saw("squares"));
    Bitmap b(10, 10);
    // Five pixels for a size of 10 by 10: drawing by the size alone would write past the end of
    // the vector.
    b.pixels.resize(5);  // a bitmap whose pixels do not match its size
    EXPECT_FALSE(clip.draw(b));
    Bitmap ok(10, 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(clip.draw(ok, ClipMatrix{nan, 0, 0, 1, 0, 0}));
    // A matrix that flattens the clip draws nothing, which is no failure.
    EXPECT_TRUE(clip.draw(ok, ClipMatrix::scaling(0, 1)));
    // The same bitmap went through the refused NaN draw and the flattened one, so no ink here
    // shows that neither left a mark.
    EXPECT_EQ(inkOf(ok, 1).count, 0);
    // A huge scale still draws only into the bitmap.
    EXPECT_TRUE(clip.draw(ok, ClipMatrix::scaleThenTranslate(1e7, 1e7, 5, 5)));
    EXPECT_EQ(ok.at(5, 5), 0xffff0000u);
}

}  // namespace
}  // namespace gld
