/*
 * Checks that a screen shake stays within bounds and puts its target back, and that a point maps
 * correctly between two sprites. The fixture seeds the random draws and places a sprite at 100,
 * 50. A shake test then starts a shake and advances the main loop by hand, one tick per step. Each
 * shake test ends by requiring an empty timer list, so a finished shake leaves nothing running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/snippets.h"
#include "platform/base/Random.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class ShakeTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        Random::seedAll(5);
        target = std::make_shared<Sprite>();
        target->setPosition(100, 50);
    }
    std::shared_ptr<Sprite> target;
};

TEST_F(ShakeTest, MovesWithinHalfTheAmplitudeForEachTickThenRestores) {
    snippets::shakeScreen(10, 20, 3, target);
    int moved = 0;
    for (int tick = 0; tick < 3; ++tick) {
        Loop::main().step();
        // The amplitude is the full width of the swing: 10 allows 5 to either side, 20 allows 10.
        EXPECT_LE(std::abs(target->x() - 100), 5.0);
        EXPECT_LE(std::abs(target->y() - 50), 10.0);
        moved += target->x() != 100 || target->y() != 50;
    }
    EXPECT_GT(moved, 0);
    Loop::main().step();  // tick n + 1 restores
    EXPECT_EQ(target->x(), 100);
    EXPECT_EQ(target->y(), 50);
    EXPECT_EQ(Loop::main().timers().size(), 0u);
}

TEST_F(ShakeTest, ZeroTicksOnlyRestores) {
    snippets::shakeScreen(40, 40, 0, target);
    Loop::main().step();
    EXPECT_EQ(target->x(), 100);
    EXPECT_EQ(Loop::main().timers().size(), 0u);
}

TEST_F(ShakeTest, AnOverlappingShakeRestoresTheFirstStartPosition) {
    snippets::shakeScreen(10, 10, 5, target);
    Loop::main().run(2);
    snippets::shakeScreen(20, 20, 2, target);  // starts while the target is displaced
    Loop::main().run(10);
    // A second shake that took the displaced position as its home would end there instead of at
    // 100, 50.
    EXPECT_EQ(target->x(), 100);
    EXPECT_EQ(target->y(), 50);
    EXPECT_EQ(Loop::main().timers().size(), 0u);
}

TEST_F(ShakeTest, AFreedTargetEndsTheShakeQuietly) {
    snippets::shakeScreen(10, 10, 5, target);
    Loop::main().step();
    target.reset();
    Loop::main().run(3);
    EXPECT_EQ(Loop::main().timers().size(), 0u);
}

TEST(LocalToLocal, GoesThroughStageCoordinates) {
    auto stage = Stage::create();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    a->setPosition(30, 40);
    b->setPosition(10, 10);
    b->setScale(2);
    stage->addChild(a);
    stage->addChild(b);
    // Stage point 30, 40 less b's position is 20, 30; b's scale of 2 halves that to 10, 15.
    const Point p = snippets::localToLocal(*a, *b);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 15);
}

}  // namespace
}  // namespace gld
