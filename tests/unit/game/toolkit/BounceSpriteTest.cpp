/*
 * Checks how a BounceSprite is thrown, moved, scaled and ended. startBounce() draws the throw from
 * a seeded random stream, and each step() then advances one frame. Tests of the draw read the
 * fields straight after startBounce(), while tests of motion go through flying(), which replaces
 * the drawn values with fixed ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/toolkit/BounceSprite.h"
#include "platform/base/Random.h"
#include "platform/display/Sprite.h"

namespace gld {
namespace {

// startBounce() has to run first: it draws the velocities, spin and scale rate itself, so values
// set before it would be lost.
std::shared_ptr<BounceSprite> flying(double vy, double scale, double rate) {
    auto s = BounceSprite::create(Texture::empty(10, 10));
    s->startBounce();
    s->velocityX = 0;
    s->velocityY = vy;
    s->bRotation = 0;
    s->scaleRate = rate;
    s->setScale(scale);
    return s;
}

TEST(BounceSprite, ThrowIsDrawnWithinItsRanges) {
    Random::seedAll(7);
    for (int i = 0; i < 200; ++i) {
        auto s = BounceSprite::create(Texture::empty(4, 4));
        s->startBounce();
        EXPECT_GE(s->velocityX, -8);
        EXPECT_LE(s->velocityX, 8);
        EXPECT_GE(s->velocityY, -24);
        EXPECT_LE(s->velocityY, 2);
        EXPECT_GE(s->bRotation, -5);
        EXPECT_LE(s->bRotation, 5);
        EXPECT_GE(s->scaleRate, 0.98);
        EXPECT_LT(s->scaleRate, 1.03);
    }
}

// The defaulted comparison is exact, doubles included, which suits throws repeated from one seed.
struct Throw {
    double vx, vy, rate;
    int spin;
    bool operator==(const Throw&) const = default;
};

Throw throwOne() {
    auto s = BounceSprite::create(Texture::empty(4, 4));
    s->startBounce();
    return {s->velocityX, s->velocityY, s->scaleRate, s->bRotation};
}

// A piece knocked off in a duel must not move the dice: the rules' stream and their scripted draws
// are left as they were, and one seed gives the same throws again.
TEST(BounceSprite, ThrowsDrawFromTheViewsStreamNotTheRules) {
    Random::seedAll(11);
    const std::uint64_t rulesFirst = Random::rules().nextU64();
    const Throw a = throwOne(), b = throwOne();
    // Two throws in a row must differ, or the replay below would also pass with constant values.
    EXPECT_NE(a, b);

    Random::seedAll(11);
    Random::rules().queueDraw(3);
    EXPECT_EQ(throwOne(), a);
    EXPECT_EQ(throwOne(), b);
    // The scripted draw is still queued after two throws, so neither took it.
    EXPECT_EQ(Random::rules().queuedDraws(), 1u);
    Random::rules().clearQueuedDraws();
    EXPECT_EQ(Random::rules().nextU64(), rulesFirst);
}

TEST(BounceSprite, RisesThirtyFiveFramesThenFalls) {
    auto s = flying(-24, 1, 1);
    double lastY = s->y();
    int rising = 0;
    for (int i = 0; i < 40; ++i) {
        s->step();
        // y grows downwards, so a smaller y means the piece rose in this frame.
        if (s->y() < lastY) ++rising;
        lastY = s->y();
    }
    EXPECT_EQ(rising, 35);
}

TEST(BounceSprite, ScaleShrinksOrGrowsUntilThree) {
    struct Case {
        double rate;
        double want;
        double tol;
    };
    // Growth from 0.5 by 1.02 first passes 3 on step 91, at about 3.03. One step can overshoot to
    // 3.06 at most, hence the tolerance of 0.07.
    const Case cases[] = {{0.99, 0.5 * std::pow(0.99, 600), 1e-6}, {1.02, 3.0, 0.07}};
    for (const auto& c : cases) {
        auto s = flying(0, 0.5, c.rate);
        for (int i = 0; i < 600; ++i) s->step();
        EXPECT_NEAR(s->scaleY(), c.want, c.tol) << c.rate;
        if (c.rate > 1) {
            EXPECT_GE(s->scaleY(), 3.0);
        }
    }
    auto mirrored = flying(0, 1, 1.02);
    mirrored->setScaleX(-1);
    mirrored->step();
    // A mirrored piece grows away from zero and keeps its negative sign.
    EXPECT_LT(mirrored->scaleX(), -1.0);
}

TEST(BounceSprite, EndsOnItsSixHundredAndFirstFrameAndLeavesItsParent) {
    auto parent = std::make_shared<Sprite>();
    auto s = flying(0, 1, 1);
    parent->addChild(s);
    for (int i = 0; i < 600; ++i) s->step();
    EXPECT_FALSE(s->ended());
    EXPECT_EQ(parent->numChildren(), 1);
    s->step();
    EXPECT_TRUE(s->ended());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_FALSE(s->bounceImg());
}

TEST(BounceSprite, NeverShownNeverFlies) {
    auto s = BounceSprite::create(Texture::empty(4, 4));
    // 700 steps outlast the 601 frames of a started flight.
    for (int i = 0; i < 700; ++i) s->step();
    EXPECT_FALSE(s->flying());
    EXPECT_FALSE(s->ended());
    EXPECT_EQ(s->y(), 0);
}

}  // namespace
}  // namespace gld
