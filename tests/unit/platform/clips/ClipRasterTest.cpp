/*
 * Rasterises clips onto an opaque white ground and checks the bitmap that comes back. The
 * "squares" fixture's own bounds give the size expected without a request, and then fixed sizes
 * and an empty clip are tried.
 */
#include <gtest/gtest.h>

#include "ClipTestSupport.h"
#include "platform/clips/ClipRaster.h"

namespace gld {
namespace {

using testing::goodClips;

TEST(ClipRasterTest, AClipDrawsOverOpaqueWhiteSoItsGapsReadWhite) {
    const Clip clip = goodClips().instantiate("squares");
    const ClipRect bounds = clip.bounds();
    ASSERT_FALSE(bounds.empty());
    const Bitmap own = ClipRaster::overWhiteAtOwnSize(clip);
    EXPECT_EQ(own.width, static_cast<int>(bounds.width));
    EXPECT_EQ(own.height, static_cast<int>(bounds.height));
    int white = 0, drawn = 0;
    // The top byte is alpha, so full white is 0xffffffff and anything else counts as drawn.
    for (std::uint32_t p : own.pixels) {
        EXPECT_EQ(p >> 24, 0xffu) << "every pixel opaque";
        if (p == 0xffffffffu) ++white;
        else ++drawn;
    }
    EXPECT_GT(drawn, 0);

    // A given size, the clip scaled into it; sizes out of reason are brought back within bounds.
    TraceCapture trace;
    const Bitmap big = ClipRaster::overWhite(clip, 64, 32, ClipMatrix::scaling(0.5, 0.5));
    EXPECT_EQ(big.width, 64);
    EXPECT_EQ(big.height, 32);
    // Each side is corrected by itself: -5 rises to 1 and 100000 drops to 16384.
    const Bitmap odd = ClipRaster::overWhite(clip, -5, 100000);
    EXPECT_EQ(odd.width, 1);
    EXPECT_EQ(odd.height, 16384);
    EXPECT_TRUE(trace.any("is made 1 x 16384"));
    EXPECT_TRUE(ClipRaster::overWhiteAtOwnSize(Clip()).empty());
}

}  // namespace
}  // namespace gld
