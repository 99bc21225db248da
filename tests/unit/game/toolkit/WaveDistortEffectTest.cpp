/*
 * Checks the wave distortion on bitmaps: constantsAt builds an effect at a given step and collects
 * its constants, then WaveDistortEffect::wave applies them to a source whose pixels are compared
 * with the result. Construction depends on the context flag, static state in TexturePack, so it is
 * set before an effect is built and restored after the test that clears it.
 */
#include <gtest/gtest.h>

#include "game/toolkit/TexturePack.h"
#include "game/toolkit/WaveDistortEffect.h"
#include "game/toolkit/TextureContextError.h"

namespace gld {
namespace {

// A horizontal ramp: texel x has red = x * 255 / (w - 1), so a sideways shift shows in red.
Bitmap ramp(int w, int h) {
    // The width must be at least 2, or the division by w - 1 fails. At width 64 one texel is 255 /
    // 63, about 4 red steps.
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, 0xff000000u | (static_cast<std::uint32_t>(x * 255 / (w - 1)) << 16));
    return b;
}

EffectConstants constantsAt(double step) {
    TexturePack::setContextReady(true);
    WaveDistortEffect e(8, 8);
    e.step = step;
    EffectConstants c;
    struct Open : WaveDistortEffect {
        using WaveDistortEffect::onProgramReady;
    };
    static_cast<Open&>(e).onProgramReady(c);
    return c;
}

TEST(WaveDistortEffect, StrengthPeaksHalfWay) {
    TexturePack::setContextReady(true);
    WaveDistortEffect e(4, 4);
    struct Case {
        double step, want;
    };
    // Strength rises and falls symmetrically, and a step past the end, 1.5, gives 0 rather than a
    // negative value.
    const Case cases[] = {{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.25}, {1, 0}, {1.5, 0}};
    for (const auto& c : cases) {
        e.step = c.step;
        EXPECT_DOUBLE_EQ(e.strength(), c.want) << c.step;
    }
}

TEST(WaveDistortEffect, EndsUndistortedAndShiftsAtMostAnEighthHalfWay) {
    const Bitmap src = ramp(64, 64);
    for (double step : {0.0, 1.0}) {
        const Bitmap out = WaveDistortEffect::wave(src, constantsAt(step));
        EXPECT_EQ(out.pixels, src.pixels) << step;
    }
    const Bitmap out = WaveDistortEffect::wave(src, constantsAt(0.5));
    int maxShift = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int r = static_cast<int>((out.at(x, y) >> 16) & 0xff),
                      r0 = static_cast<int>((src.at(x, y) >> 16) & 0xff);
            maxShift = std::max(maxShift, std::abs(r - r0));
        }
    EXPECT_GT(maxShift, 0);
    EXPECT_LE(maxShift, 33);  // 0.125 of the width is 8 texels, about 32 red steps
}

TEST(RenderTextureEffect, NeedsTheGpuContext) {
    TexturePack::setContextReady(false);
    EXPECT_THROW(WaveDistortEffect(4, 4), TextureContextError);
    TexturePack::setContextReady(true);
}

}  // namespace
}  // namespace gld
