#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/btween/BTween.h"
#include "game/btween/BTweenQueue.h"
#include "platform/display/Sprite.h"
#include "support/TraceCapture.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class BTweenQueueTest : public testsupport::GameLoopTest {
protected:
    static std::shared_ptr<Sprite> sprite(double x = 0) {
        auto s = std::make_shared<Sprite>();
        s->setX(x);
        return s;
    }
    TraceCapture traces;
};

// A queue of its own moves only its own tweens, and the process-wide one only its own.
TEST_F(BTweenQueueTest, EachQueueTicksOnlyItsOwnTweens) {
    auto own = BTweenQueue::create();
    auto a = sprite(), b = sprite();
    auto ta = own->create(a, 10);
    ta->animate("x", 100);
    ta->start();
    auto tb = BTween::create(b, 10);
    tb->animate("x", 100);
    tb->start();
    EXPECT_EQ(own->cueLength(), 1u);
    EXPECT_EQ(BTween::cueLength(), 1u);

    for (int i = 0; i < 5; ++i) own->processCue();
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_DOUBLE_EQ(b->x(), 0);
    BTween::processCue();
    EXPECT_DOUBLE_EQ(b->x(), 10);
    EXPECT_DOUBLE_EQ(a->x(), 50);

    // The static lookups see the process-wide queue only.
    EXPECT_TRUE(BTween::getAllTargetTweens(a).empty());
    EXPECT_EQ(own->getAllTargetTweens(a).size(), 1u);
    own->removeTargetFromCue(a);
    EXPECT_FALSE(ta->queued());
    EXPECT_TRUE(tb->queued());
}

// The same tick rules on a queue of its own: N ticks move, tick N + 1 completes; callOnFrame runs
// on tick frames + 2.
TEST_F(BTweenQueueTest, TimingAndCallbacksFollowTheProcessWideRules) {
    auto own = BTweenQueue::create();
    std::vector<std::string> log;
    int tick = 0;
    auto s = sprite();
    auto t = own->create(s, 4, BTween::LINEAR, 2);
    t->animate("x", 8);
    t->onStart = [&] { log.push_back("start@" + std::to_string(tick)); };
    t->onComplete = [&] { log.push_back("done@" + std::to_string(tick)); };
    t->start();
    own->callOnFrame(3, [&] { log.push_back("call@" + std::to_string(tick)); });
    own->callOnNextFrame([&] { log.push_back("next@" + std::to_string(tick)); });
    for (tick = 1; tick <= 8; ++tick) own->processCue();
    EXPECT_EQ(log, (std::vector<std::string>{"start@2", "next@3", "call@5", "done@7"}));
    EXPECT_DOUBLE_EQ(s->x(), 8);
    EXPECT_EQ(own->cueLength(), 0u);
    EXPECT_EQ(BTween::cueLength(), 0u);
}

// A queue that goes away drops its tweens without callbacks; they never start again, and a
// callback may tick another queue (a headless duel inside a frame of the game).
TEST_F(BTweenQueueTest, AGoneQueueDropsItsTweensAndQueuesNest) {
    auto own = BTweenQueue::create();
    bool called = false;
    auto s = sprite();
    auto t = own->create(s, 10);
    t->animate("x", 100);
    t->onComplete = [&] { called = true; };
    t->start();
    own->processCue();
    own.reset();
    EXPECT_FALSE(t->queued());
    t->start();
    EXPECT_FALSE(t->queued());
    EXPECT_FALSE(called);
    EXPECT_DOUBLE_EQ(s->x(), 10);

    auto inner = BTweenQueue::create();
    auto moved = sprite();
    auto ti = inner->create(moved, 2);
    ti->animate("x", 2);
    ti->start();
    BTween::callOnFrame(0, [&] {
        for (int i = 0; i < 3; ++i) inner->processCue();
        inner->processCue();  // a pass of another queue, not of this one: not ignored
    });
    for (int i = 0; i < 3; ++i) BTween::processCue();
    EXPECT_DOUBLE_EQ(moved->x(), 2);
    EXPECT_EQ(inner->cueLength(), 0u);
    EXPECT_FALSE(traces.any("during a pass"));
}

// A queue ticked from its own pass ignores the call, as the process-wide one does.
TEST_F(BTweenQueueTest, ANestedPassOfTheSameQueueIsIgnored) {
    auto own = BTweenQueue::create();
    int passes = 0;
    auto s = sprite();
    auto t = own->create(s, 4);
    t->animate("x", 4);
    t->onTween = [&] {
        ++passes;
        own->processCue();
    };
    t->start();
    own->processCue();
    EXPECT_EQ(passes, 1);
    EXPECT_DOUBLE_EQ(s->x(), 1);
    EXPECT_TRUE(traces.any("during a pass"));
}

}  // namespace
}  // namespace gld
