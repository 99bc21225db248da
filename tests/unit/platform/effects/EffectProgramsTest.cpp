/*
 * Pins exact pixel values and failure answers of the effect code. Small bitmaps go straight to the
 * sampler or through EffectPrograms::run, which looks a program up by name, hands it the bitmap
 * and the constant registers, and gives back an optional bitmap. A test's own programs must be
 * registered before they can be run by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/effects/EffectPrograms.h"
#include "platform/effects/EffectSampler.h"

namespace gld {
namespace {

TEST(EffectSampler, LinearBlendsNeighboursAndClampsAtTheEdges) {
    Bitmap b(2, 1);
    b.set(0, 0, 0xff000000u);
    b.set(1, 0, 0xffffffffu);
    struct Case {
        double u;
        std::uint32_t want;
    };
    const Case cases[] = {
        {0.25, 0xff000000u},  // first texel centre
        {0.75, 0xffffffffu},  // second texel centre
        {0.5, 0xff808080u},   // half way (127.5 rounds up)
        {-3.0, 0xff000000u},  // clamped left
        {9.0, 0xffffffffu},   // clamped right
    };
    for (const auto& c : cases) EXPECT_EQ(EffectSampler::linear(b, c.u, 0.5), c.want) << c.u;
    // NaN ends up at the first texel, as a coordinate far to the left does; a bitmap without
    // pixels gives zero.
    EXPECT_EQ(EffectSampler::linear(b, std::nan(""), 0.5), 0xff000000u);
    EXPECT_EQ(EffectSampler::linear(Bitmap(), 0.5, 0.5), 0u);
}

TEST(EffectPrograms, BaseProgramScalesPremultipliedPixelsByOpacity) {
    Bitmap b(2, 1);
    b.set(0, 0, 0xff804020u);
    b.set(1, 0, 0x80400000u);
    EffectConstants c;
    // The 0.5 scales all four channels, alpha included: 0xff becomes 0x80 (127.5 rounds up), 0x80
    // becomes 0x40, 0x40 becomes 0x20.
    c.set(0, {1, 1, 1, 0.5});
    auto out = EffectPrograms::run(EffectPrograms::kBaseProgram, b, c);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->at(0, 0), 0x80402010u);
    EXPECT_EQ(out->at(1, 0), 0x40200000u);
}

TEST(EffectPrograms, RegistersOncePerNameAndRejectsBadPrograms) {
    auto invert = [](const Bitmap& s, const EffectConstants&) {
        Bitmap o = s;
        for (auto& p : o.pixels) p ^= 0x00ffffffu;
        return o;
    };
    EXPECT_TRUE(EffectPrograms::registerProgram("testInvert", invert));
    EXPECT_FALSE(EffectPrograms::registerProgram("testInvert", invert));
    EXPECT_FALSE(EffectPrograms::registerProgram("", invert));
    EXPECT_FALSE(EffectPrograms::registerProgram("testEmpty", {}));
    EXPECT_TRUE(EffectPrograms::has("testInvert"));

    Bitmap b(1, 1, 0xff000000u);
    EXPECT_EQ(EffectPrograms::run("testInvert", b, {})->at(0, 0), 0xffffffffu);
    EXPECT_FALSE(EffectPrograms::run("noSuchProgram", b, {}));

    // Both programs register without complaint; it is run that turns a result of another size (3 ×
    // 3 for a 1 × 1 source) and an exception into an empty optional.
    EffectPrograms::registerProgram("testWrongSize",
                                    [](const Bitmap&, const EffectConstants&) { return Bitmap(3, 3); });
    EffectPrograms::registerProgram(
        "testThrows", [](const Bitmap&, const EffectConstants&) -> Bitmap { throw std::runtime_error("boom"); });
    EXPECT_FALSE(EffectPrograms::run("testWrongSize", b, {}));
    EXPECT_FALSE(EffectPrograms::run("testThrows", b, {}));
}

TEST(EffectConstants, OutOfRangeRegistersReadZeroAndIgnoreWrites) {
    EffectConstants c;
    // Register 99 is out of range and 7 is within it, so only the second write sticks.
    c.set(99, {1, 2, 3, 4});
    EXPECT_EQ(c.at(99), (EffectConstants::Vec4{0, 0, 0, 0}));
    c.set(7, {1, 2, 3, 4});
    EXPECT_EQ(c.at(7)[3], 4);
}

}  // namespace
}  // namespace gld
