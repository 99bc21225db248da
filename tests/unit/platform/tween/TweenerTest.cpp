#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/loop/Loop.h"
#include "platform/tween/BezierPath.h"
#include "platform/tween/Tweener.h"

namespace gld {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Trace::setSink([this](std::string_view l) { traces.emplace_back(l); });
    }
    void TearDown() override { Trace::setSink(previous_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) tweener.advanceTime(kFrame);
    }
    static std::shared_ptr<Sprite> sprite() { return std::make_shared<Sprite>(); }

    Tweener tweener;
    std::vector<std::string> traces;

private:
    Trace::Sink previous_;
};

// The leave sequence's fade on the loop's clock: opacity 0 to 1, linear, over 0.5 s after 0.2 s.
TEST_F(TweenerTest, FadeAfterADelayFollowsTheLoopClock) {
    Loop loop;
    loop.setTweenPhase([this](double dt) { tweener.advanceTime(dt); });
    auto logo = sprite();
    logo->setAlpha(0);
    int completions = 0;
    loop.setInputPhase([&] {
        // Made during a frame's work, as a tap handler makes it.
        if (loop.clock().tick() != 1) return;
        tweener.tween(logo, 0.5)->to("alpha", 1).delay(0.2).ease("linear").onComplete([&] { ++completions; });
    });
    struct Check {
        double ms, alpha;
        int completions;
    };
    const Check checks[] = {{100, 0, 0}, {200, 0, 0}, {450, 0.5, 0}, {683.33, 29.0 / 30, 0}, {700, 1, 1}, {1000, 1, 1}};
    const double made = 1000.0 / 60;  // the tick it was made on
    for (const Check& c : checks) {
        while (loop.nowMs() + 1e-6 < made + c.ms) loop.step();
        SCOPED_TRACE(c.ms);
        EXPECT_NEAR(logo->alpha(), c.alpha, 1e-9);
        EXPECT_EQ(completions, c.completions);
    }
    EXPECT_EQ(tweener.size(), 0u);
}

TEST_F(TweenerTest, CallbacksComeInOrderAndTheEndIsExact) {
    auto s = sprite();
    std::vector<std::string> log;
    auto t = tweener.tween(s, 0.1);
    t->to("x", 0.3).delay(kFrame * 2).ease("easeOutElastic");
    t->onStart([&] { log.push_back("start"); }).onUpdate([&] { log.push_back("update"); }).onComplete([&] {
        log.push_back("complete x=" + std::to_string(s->x()));
        EXPECT_TRUE(t->finished());
    });
    frames(1);  // made between advances: this one counts nothing
    EXPECT_TRUE(log.empty());
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update"}));
    frames(10);
    ASSERT_EQ(log.size(), 9u);  // start, six updates and the last one, complete
    EXPECT_EQ(log.back(), "complete x=0.300000");
    EXPECT_EQ(s->x(), 0.3);  // exactly, whatever the curve did on the way
}

TEST_F(TweenerTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    struct Case {
        const char* what;
        bool sameTarget;
        const char* newProperty;
        double newDelay;
        double oldXAfter;  // where the old tween's "x" stands when the new one is done
        bool oldCompletes;
    };
    const Case cases[] = {
        {"same property, same target", true, "x", 0, 50, false},
        {"another property", true, "y", 0, 100, true},
        {"another target", false, "x", 0, 100, true},
        // Waiting out its delay, the new tween leaves the old one running until it starts.
        {"same property, new one delayed", true, "x", 0.5, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tweener tw;
        auto a = sprite(), b = sprite();
        bool oldDone = false;
        tw.tween(a, 1)->to("x", 100).onComplete([&] { oldDone = true; });
        tw.advanceTime(0);
        tw.advanceTime(0.25);
        EXPECT_DOUBLE_EQ(a->x(), 25);
        auto target = c.sameTarget ? a : b;
        tw.tween(target, 0.5)->to(c.newProperty, 50).delay(c.newDelay);
        tw.advanceTime(0);
        if (c.newDelay > 0) {
            tw.advanceTime(0.25);
            EXPECT_DOUBLE_EQ(a->x(), 50);  // the old one still moves
            tw.advanceTime(0.25);
        }
        tw.advanceTime(0.5);
        if (!c.sameTarget || std::string(c.newProperty) != "x") tw.advanceTime(1);
        EXPECT_DOUBLE_EQ(a->x(), c.oldXAfter);
        EXPECT_EQ(oldDone, c.oldCompletes);
        EXPECT_EQ(tw.size(), 0u);
    }

    // A tween that loses one of two properties keeps the other and still completes.
    auto s = sprite();
    bool done = false;
    tweener.tween(s, 1)->to("x", 100).to("y", 100).onComplete([&] { done = true; });
    frames(1);
    tweener.tween(s, 0.1)->to("y", -10);
    frames(61);
    EXPECT_EQ(s->x(), 100);
    EXPECT_EQ(s->y(), -10);
    EXPECT_TRUE(done);
}

TEST_F(TweenerTest, RunningTweensHoldTheirTargetsAndLetGoWhenDone) {
    auto s = sprite();
    std::weak_ptr<Sprite> w = s;
    double seen = -1;
    tweener.tween(s, 0.5)->to("y", 20).onComplete([w, &seen] {
        auto self = w.lock();
        ASSERT_TRUE(self);  // still there for the completion
        seen = self->y();
    });
    s->dispose();
    s.reset();  // the owner goes at once
    tweener.advanceTime(0);
    tweener.advanceTime(0.25);
    ASSERT_FALSE(w.expired());
    EXPECT_DOUBLE_EQ(w.lock()->y(), 10);
    tweener.advanceTime(0.25);
    EXPECT_EQ(seen, 20);
    EXPECT_TRUE(w.expired());

    auto k = sprite();
    std::weak_ptr<Sprite> wk = k;
    auto t = tweener.tween(k, 1);
    t->to("x", 1);
    k.reset();
    t->kill();
    EXPECT_TRUE(wk.expired());  // a killed tween lets go even while the caller keeps it
}

// Callbacks that change the tweens in the middle of an advance.
TEST_F(TweenerTest, ChangesDuringAnAdvance) {
    auto a = sprite(), b = sprite(), c = sprite();
    std::shared_ptr<Tween> ta, tb, tc;
    std::shared_ptr<Tween> made;
    int madeUpdates = 0;
    ta = tweener.tween(a, 1);
    ta->to("x", 100).onUpdate([&] {
        if (a->x() < 50 || made) return;
        tc->kill();  // a later tween: it does not move in this advance
        made = tweener.tween(a, 1);
        made->to("y", 60).onUpdate([&] { ++madeUpdates; });
    });
    tb = tweener.tween(b, 1);
    tb->to("x", 100).onUpdate([&] {
        if (b->x() >= 50) throw std::runtime_error("no more");
    });
    tc = tweener.tween(c, 1);
    tc->to("x", 100);
    tweener.advanceTime(0);
    tweener.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(c->x(), 25);
    tweener.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(c->x(), 25);  // killed before its turn
    EXPECT_DOUBLE_EQ(b->x(), 50);  // its callback failed, it goes on
    EXPECT_EQ(madeUpdates, 0);     // made during the advance: joins the next one
    EXPECT_FALSE(traces.empty());
    tweener.advanceTime(0.5);
    EXPECT_EQ(madeUpdates, 1);
    EXPECT_DOUBLE_EQ(a->y(), 30);  // a whole step for a tween made in a callback
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(tweener.removeTweens(a), 1u);
    EXPECT_EQ(tweener.size(), 0u);
}

TEST_F(TweenerTest, RemovingTweensAndProperties) {
    auto s = sprite();
    auto both = tweener.tween(s, 1);
    both->to("x", 10).to("y", 10);
    auto onlyX = tweener.tween(s, 1);
    onlyX->to("x", 20).delay(1);
    auto other = tweener.tween(sprite(), 1);
    other->to("x", 5);
    EXPECT_TRUE(tweener.isTweening(s));
    EXPECT_TRUE(tweener.isTweening(s, "y"));
    EXPECT_FALSE(tweener.isTweening(s, "alpha"));

    EXPECT_EQ(tweener.removeTweens(s, "x"), 2u);
    EXPECT_TRUE(onlyX->finished());  // nothing left to move
    EXPECT_FALSE(both->finished());
    EXPECT_FALSE(tweener.isTweening(s, "x"));
    EXPECT_EQ(tweener.size(), 2u);
    tweener.removeAll();
    EXPECT_EQ(tweener.size(), 0u);
}

TEST_F(TweenerTest, CurvedPaths) {
    struct Case {
        double start;
        std::vector<double> controls;
        double end, f, expected;
    };
    const Case cases[] = {
        {0, {}, 10, 0.3, 3},
        {0, {100}, 0, 0.5, 50},  // a quadratic arc peaks halfway to its control value
        {0, {100}, 40, 0.25, 40.0 * 0.0625 + 100 * 0.375},
        {0, {100, 100}, 0, 0.5, 100},  // the segments join at the midpoint of the two controls
        {0, {0, 100}, 100, 0.25, 12.5},
        {5, {7, 9, 11}, 13, 1, 13},
        {5, {7, 9, 11}, 13, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_NEAR(BezierPath::at(c.start, c.controls, c.end, c.f), c.expected, 1e-12);
    }
    // Smooth where two segments meet.
    const std::vector<double> ctl = {30, -20, 50};
    const double h = 1e-7, joint = 1.0 / 3;
    const double left = (BezierPath::at(0, ctl, 10, joint) - BezierPath::at(0, ctl, 10, joint - h)) / h;
    const double right = (BezierPath::at(0, ctl, 10, joint + h) - BezierPath::at(0, ctl, 10, joint)) / h;
    EXPECT_NEAR(left, right, 1e-3 * std::fabs(left));

    // A jump: x straight, y through a control point above, turning back upright.
    auto fighter = sprite();
    fighter->setPosition(100, 300);
    fighter->setRotation(0.5);
    tweener.tween(fighter, 1)->to("x", 300).to("y", 300).to("rotation", 0).bezier({{"y", 100}});
    tweener.advanceTime(0);
    tweener.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(fighter->x(), 200);
    EXPECT_DOUBLE_EQ(fighter->y(), 200);
    EXPECT_DOUBLE_EQ(fighter->rotation(), 0.25);
    tweener.advanceTime(0.5);
    EXPECT_EQ(fighter->x(), 300);
    EXPECT_EQ(fighter->y(), 300);
    EXPECT_EQ(fighter->rotation(), 0);
}

TEST_F(TweenerTest, DelayedCallsAndZeroDurations) {
    std::vector<std::string> log;
    auto call = tweener.delayedCall(0.1, [&] { log.push_back("called"); });
    auto s = sprite();
    tweener.tween(s, 0)->to("x", 9).delay(0.05).onComplete([&] { log.push_back("x=" + std::to_string(int(s->x()))); });
    auto cancelled = tweener.delayedCall(0.05, [&] { log.push_back("cancelled"); });
    cancelled->kill();
    frames(1);  // counts nothing
    frames(2);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"x=9"});
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"x=9", "called"}));
    EXPECT_TRUE(call->finished());
}

TEST_F(TweenerTest, BadInputIsTracedOrIgnored) {
    auto s = sprite();
    auto t = tweener.tween(s, 1);
    t->to("x", 10).to("sparkle", 1).ease("wobbly").bezier({{"y", 5}});
    EXPECT_NE(traces.back().find("wobbly"), std::string::npos);
    tweener.advanceTime(0);
    tweener.advanceTime(std::nan(""));
    tweener.advanceTime(-3);
    EXPECT_EQ(s->x(), 0);
    tweener.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(s->x(), 5);  // linear after the unknown name
    EXPECT_EQ(s->y(), 0);         // a path without an end value moves nothing
    t->to("x", 99);               // too late: ignored
    tweener.advanceTime(0.5);
    EXPECT_EQ(s->x(), 10);
    bool traced = false;
    for (const auto& l : traces) traced = traced || l.find("\"sparkle\"") != std::string::npos;
    EXPECT_TRUE(traced);
}

}  // namespace
}  // namespace gld
