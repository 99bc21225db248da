/*
 * Draws a PixelMaskDisplayObject into an offscreen texture and reads single pixels to learn which
 * parts of its child a mask lets through. Tests take a container from make(), set or remove its
 * mask, and look at what draw() returns. The container stands at (20, 10), so target pixel (x, y)
 * is point (x - 20, y - 10) of the container. The child and the last texture belong to the
 * fixture, so a colour change reaches whichever container is drawn next.
 */
#include "support/TraceCapture.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/toolkit/PixelMaskDisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"

namespace gld {
namespace {

constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kBlue = 0x0000ff;

// A 100 × 100 red child under a 50 × 50 mask whose top half is opaque and bottom half clear.
class PixelMask : public ::testing::Test {
protected:
    void SetUp() override {
        child = std::make_shared<Quad>(100, 100, kRed);
        halfMask = std::make_shared<Sprite>();
        halfMask->addChild(std::make_shared<Quad>(50, 25, 0xffffff));
        auto clear = std::make_shared<Quad>(50, 25, 0xffffff);
        clear->setY(25);
        // At alpha 0 this quad adds no opacity but still takes up space, so the mask stays 50 high
        // instead of shrinking to its opaque 25.
        clear->setAlpha(0);
        halfMask->addChild(clear);
    }
    std::shared_ptr<PixelMaskDisplayObject> make(bool animated = true) {
        auto m = std::make_shared<PixelMaskDisplayObject>(-1, animated);
        m->addChild(child);
        m->setPosition(20, 10);
        return m;
    }
    // What the container shows: drawn into a 160 × 140 texture, read back pixel by pixel.
    const Bitmap& draw(PixelMaskDisplayObject& m) {
        // This drops the fixture's hold on the previous texture, so finish with the Bitmap
        // reference from one draw() before calling the next.
        target = RenderTexture::create(160, 140, false);
        target->draw(m);
        return target->source()->bitmap();
    }
    static std::uint32_t rgb(std::uint32_t argb) { return argb & 0xffffff; }
    static int alphaOf(std::uint32_t argb) { return static_cast<int>(argb >> 24); }

    std::shared_ptr<Quad> child;
    std::shared_ptr<Sprite> halfMask;
    std::shared_ptr<RenderTexture> target;
};

TEST_F(PixelMask, AnOpaqueMaskShowsTheChildrenOnlyInsideItsRectangle) {
    auto m = make();
    m->setMask(std::make_shared<Quad>(50, 50));
    const Bitmap& b = draw(*m);
    // The container stands at (20, 10): the mask's rectangle is 20..70 × 10..60.
    struct Case {
        int x, y;
        bool shown;
    };
    // The mask ends before 70 and 60, so (69, 59) is its last pixel. (110, 100) is covered by the
    // child, which reaches 120 × 110, and so can only be hidden by the mask.
    const Case cases[] = {{21, 11, true},  {69, 59, true},    {45, 35, true}, {71, 35, false},
                          {45, 61, false}, {110, 100, false}, {19, 35, false}};
    for (const auto& c : cases) {
        const std::uint32_t p = b.at(c.x, c.y);
        if (c.shown) {
            EXPECT_EQ(alphaOf(p), 255) << c.x << "," << c.y;
            EXPECT_EQ(rgb(p), kRed) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(alphaOf(p), 0) << c.x << "," << c.y;
        }
    }
    // Inverting an opaque mask leaves nothing inside it, and the points outside must not appear in
    // exchange.
    m->setInverted(true);
    const Bitmap& inv = draw(*m);
    for (const auto& c : cases) EXPECT_EQ(alphaOf(inv.at(c.x, c.y)), 0) << "inverted " << c.x << "," << c.y;
}

TEST_F(PixelMask, TransparentPartsOfTheMaskHideOrInvertedShow) {
    auto m = make();
    m->setMask(halfMask);
    ASSERT_EQ(halfMask->height(), 50);
    const Bitmap& b = draw(*m);
    // Target y 20 is row 10 of the mask, in the opaque rows 0..24; target y 50 is row 40, in the
    // clear rows 25..49.
    EXPECT_EQ(rgb(b.at(40, 20)), kRed);  // over the opaque half
    EXPECT_EQ(alphaOf(b.at(40, 20)), 255);
    EXPECT_EQ(alphaOf(b.at(40, 50)), 0);  // over the clear half

    m->setInverted(true);
    EXPECT_TRUE(m->inverted());
    const Bitmap& inv = draw(*m);
    EXPECT_EQ(alphaOf(inv.at(40, 20)), 0);
    EXPECT_EQ(rgb(inv.at(40, 50)), kRed);
    EXPECT_EQ(alphaOf(inv.at(40, 50)), 255);
    EXPECT_EQ(alphaOf(inv.at(100, 50)), 0);  // still nothing outside the mask's rectangle
}

TEST_F(PixelMask, AMaskMovedWithinTheContainerMasksWhereItStands) {
    auto m = make();
    auto mask = std::make_shared<Quad>(30, 30);
    mask->setPosition(10, 10);  // reaches 10..40 of the container: 30..60 on the target
    m->setMask(mask);
    const Bitmap& b = draw(*m);
    // This is (5, 5) in the container, short of the mask's start at 10; the next point is (20,
    // 20), well inside it.
    EXPECT_EQ(alphaOf(b.at(25, 15)), 0);
    EXPECT_EQ(rgb(b.at(40, 30)), kRed);
}

TEST_F(PixelMask, NotAnimatedKeepsTheFirstPictureUntilTheMaskIsSetAgain) {
    auto m = make(false);
    m->setMask(std::make_shared<Quad>(50, 50));
    EXPECT_EQ(rgb(draw(*m).at(30, 30)), kRed);
    EXPECT_TRUE(m->maskRendered());
    child->setColor(kBlue);
    EXPECT_EQ(rgb(draw(*m).at(30, 30)), kRed);  // the stored picture
    // The container was not inverted before, so even setting the same value again must discard the
    // stored picture.
    m->setInverted(false);                      // rebuilds: the picture is out of date
    EXPECT_FALSE(m->maskRendered());
    EXPECT_EQ(rgb(draw(*m).at(30, 30)), kBlue);

    auto animated = make(true);
    animated->setMask(std::make_shared<Quad>(50, 50));
    // The child was left blue above and is now given to a second container, so it starts from red
    // again.
    child->setColor(kRed);
    EXPECT_EQ(rgb(draw(*animated).at(30, 30)), kRed);
    child->setColor(kBlue);
    EXPECT_EQ(rgb(draw(*animated).at(30, 30)), kBlue);
}

TEST_F(PixelMask, WithoutAMaskOrWithARefusedOneItDrawsLikeAPlainContainer) {
    auto m = make();
    EXPECT_EQ(rgb(draw(*m).at(110, 100)), kRed);  // no mask: the whole child

    m->setMask(std::make_shared<Quad>(50, 50));
    EXPECT_EQ(alphaOf(draw(*m).at(110, 100)), 0);
    {
        TraceCapture trace;
        // One side of zero is enough for a refusal, even though the other is 40.
        m->setMask(std::make_shared<Quad>(0, 40));
        EXPECT_TRUE(trace.has("Mask must have dimensions. Current dimensions are 0x40."));
    }
    EXPECT_EQ(m->mask(), nullptr);  // the previous mask went before the check
    EXPECT_EQ(rgb(draw(*m).at(110, 100)), kRed);

    // Setting a mask first matters: the refusal above left none, so clearing alone would prove
    // nothing.
    m->setMask(std::make_shared<Quad>(50, 50));
    m->setMask(nullptr);
    EXPECT_EQ(rgb(draw(*m).at(110, 100)), kRed);
}

TEST_F(PixelMask, DisposeFreesTheTexturesAndTheChildren) {
    auto m = make();
    m->setMask(std::make_shared<Quad>(50, 50));
    draw(*m);
    m->dispose();
    EXPECT_EQ(m->mask(), nullptr);
    EXPECT_TRUE(child->isDisposed());
    // Drawing after dispose() must still work and give a clear pixel where the child used to show.
    EXPECT_EQ(alphaOf(draw(*m).at(30, 30)), 0);
}

}  // namespace
}  // namespace gld
