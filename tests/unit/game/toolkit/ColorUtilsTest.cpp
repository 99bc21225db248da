/*
 * Checks the splitting and packing of 0xRRGGBB channels and the blend between two colours, where
 * the blend reads static state that calculateStartAndFinalColorsArgbs fills beforehand.
 */
#include <gtest/gtest.h>

#include "game/toolkit/colorUtils.h"

namespace gld {
namespace {

TEST(colorUtils, ChannelsRoundTripAndIgnoreAlpha) {
    struct Case {
        std::uint32_t color;
        int r, g, b;
    };
    const Case cases[] = {
        {0xff8000u, 255, 128, 0}, {0xabff8000u, 255, 128, 0}, {0x000000u, 0, 0, 0}, {0x123456u, 0x12, 0x34, 0x56}};
    for (const auto& c : cases) {
        // 0xabff8000 is above the int range, so this cast makes it negative; the getters must
        // still give 255, 128 and 0.
        const int v = static_cast<int>(c.color);
        EXPECT_EQ(colorUtils::getRed(v), c.r);
        EXPECT_EQ(colorUtils::getGreen(v), c.g);
        EXPECT_EQ(colorUtils::getBlue(v), c.b);
        EXPECT_EQ(colorUtils::toRGB(c.r, c.g, c.b), static_cast<int>(c.color & 0xffffffu));
    }
}

TEST(colorUtils, MixesLinearlyCuttingTowardsZeroWithoutClamping) {
    colorUtils::reset();
    EXPECT_EQ(colorUtils::calculateColorBasedOnProgress(0.5), 0u) << "nothing stored yet gives black";

    const auto reds = colorUtils::calculateStartAndFinalColorsArgbs(0xffffffu, 0x000000u);
    EXPECT_EQ(reds, (std::array<int, 2>{255, 0}));
    struct Case {
        double p;
        std::uint32_t want;
    };
    // A progress of -1/255 gives 256 per channel, and 0x1000000 + 0x10000 + 0x100 = 0x1010100; a
    // progress of 2 gives 255 - 2 * 255 = -255 per channel.
    const Case cases[] = {
        {0.0, 0xffffffu},
        {1.0, 0x000000u},
        {0.5, 0x7f7f7fu},            // 127.5 cut to 127
        {-1.0 / 255.0, 0x1010100u},  // 256 in each channel spills into the one above
        {2.0, static_cast<std::uint32_t>(colorUtils::toRGB(-255, -255, -255))},  // negative sets the bits above
    };
    for (const auto& c : cases) EXPECT_EQ(colorUtils::calculateColorBasedOnProgress(c.p), c.want) << c.p;
}

}  // namespace
}  // namespace gld
