#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/btween/BTween.h"
#include "platform/base/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/loop/Loop.h"
#include "platform/values/Value.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class BTweenTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        captureTraces();
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) BTween::processCue();
    }
    static std::shared_ptr<Sprite> sprite(double x = 0) {
        auto s = std::make_shared<Sprite>();
        s->setX(x);
        return s;
    }
    // Ticks until the tween has left the queue; returns the tick it left on (0: it never did).
    static int ticksToFinish(const std::shared_ptr<BTween>& t, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            BTween::processCue();
            if (!t->queued()) return i;
        }
        return 0;
    }
};

// The curves at the points the game's tables are checked against, and their ends.
TEST_F(BTweenTest, EasingCurvesAtKeyPoints) {
    struct Case {
        std::string_view name;
        double p25, p50, p75;
    };
    const Case cases[] = {
        {BTween::LINEAR, 0.25, 0.5, 0.75},
        {BTween::LOOPS_FOREVER, 0.25, 0.5, 0.75},
        {BTween::EASE_OUT, 0.4375, 0.75, 0.9375},
        {BTween::EASE_IN, 0.0625, 0.25, 0.5625},
        {BTween::EASE_OUT_IN, 0.375, 0.5, 0.625},
        {BTween::EASE_IN_OUT, 0.125, 0.5, 0.875},
        {BTween::EASE_OUT_ELASTIC, 0.911612, 1.015625, 1.005524},
        {BTween::EASE_IN_ELASTIC, -0.005524, -0.015625, 0.088388},
        {BTween::SINGLE_ELASTIC, 0.931953, 1.420118, 1.459184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        BTween::Curve f = BTween::curveNamed(c.name);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f(0.25), c.p25, 1e-6);
        EXPECT_NEAR(f(0.5), c.p50, 1e-6);
        EXPECT_NEAR(f(0.75), c.p75, 1e-6);
        EXPECT_EQ(f(1), 1.0);  // the last moving tick lands exactly on the target
    }
    EXPECT_FALSE(BTween::curveNamed(BTween::CUSTOM_TWEEN));
    EXPECT_FALSE(BTween::curveNamed("bounceOut"));

    // easeOutElastic overshoots to about 1.373 near p = 0.135; singleElastic peaks at 1.5 at 0.65.
    BTween::Curve elastic = BTween::curveNamed(BTween::EASE_OUT_ELASTIC);
    double peak = 0, at = 0;
    for (int i = 1; i < 1000; ++i) {
        const double p = i / 1000.0;
        if (elastic(p) > peak) peak = elastic(p), at = p;
    }
    EXPECT_NEAR(peak, 1.373, 1e-3);
    EXPECT_NEAR(at, 0.135, 2e-3);
    EXPECT_DOUBLE_EQ(BTween::curveNamed(BTween::SINGLE_ELASTIC)(0.65), 1.5);
}

TEST_F(BTweenTest, UnknownEasingRefusesTheTween) {
    EXPECT_THROW(BTween::create(sprite(), 60, "bounceOut"), std::invalid_argument);
    EXPECT_EQ(BTween::cueLength(), 0u);
}

// When each phase happens, for lengths and pauses as callers write them.
TEST_F(BTweenTest, TickTimingOfPauseMovesAndCompletion) {
    struct Case {
        double frames, pause;
        int firstMove, reached, completes, onStartTick;  // 0: never
    };
    const Case cases[] = {
        {60, 0, 1, 60, 61, 0},  {0, 0, 1, 2, 3, 0},  // fewer than two ticks count as two
        {1, 0, 1, 2, 3, 0},     {-7, 0, 1, 2, 3, 0},
        {2, 3, 4, 5, 6, 3},     {60 * 0.3, 0, 1, 18, 19, 0},  // fractions are cut towards zero
        {2.9, 1.9, 2, 3, 4, 1}, {4, -5, 1, 4, 5, 0},          // a negative pause is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames << " pause " << c.pause);
        auto s = sprite();
        auto t = BTween::create(s, c.frames, BTween::LINEAR, c.pause);
        t->animate("x", 100);
        int tick = 0, started = 0, completed = 0, tweened = 0, firstMove = 0, reached = 0;
        t->onStart = [&] { started = tick; };
        t->onTween = [&] { ++tweened; };
        t->onComplete = [&] { completed = tick; };
        t->start();
        for (tick = 1; tick <= 200 && !completed; ++tick) {
            BTween::processCue();
            if (!firstMove && s->x() != 0) firstMove = tick;
            if (!reached && s->x() == 100) reached = tick;
        }
        EXPECT_EQ(firstMove, c.firstMove);
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(started, c.onStartTick);
        EXPECT_EQ(tweened, c.reached - c.firstMove + 1);  // every moving tick, none on completion
        EXPECT_FALSE(t->queued());
        EXPECT_EQ(t->frame_counter(), 0);
    }
}

// The display root ticks the queue twice a frame: 60 ticks last 30 frames, half a second.
TEST_F(BTweenTest, SixtyTicksLastHalfASecondOfFrames) {
    Loop loop;
    loop.setEnterFramePhase([] {
        BTween::processCue();
        BTween::processCue();
    });
    auto s = sprite();
    bool done = false;
    auto t = BTween::create(s, 60);
    t->animate("x", 100);
    t->onComplete = [&] { done = true; };
    t->start();

    loop.run(15);
    EXPECT_DOUBLE_EQ(s->x(), 50);
    loop.run(15);
    EXPECT_DOUBLE_EQ(loop.nowMs(), 500);
    EXPECT_DOUBLE_EQ(s->x(), 100);
    EXPECT_FALSE(done);
    loop.run(1);  // the first pass of the next frame completes it
    EXPECT_TRUE(done);
}

TEST_F(BTweenTest, CallOnFrameRunsOnTheTickAfterTheTweenEnds) {
    struct Case {
        double frames;
        int tick;
    };
    const Case cases[] = {{-3, 3}, {0, 3}, {1, 3}, {5, 7}, {119.9, 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        int calledOn = 0, tick = 0;
        auto t = BTween::callOnFrame(c.frames, [&] { calledOn = tick; });
        for (tick = 1; tick <= 200; ++tick) BTween::processCue();
        EXPECT_EQ(calledOn, c.tick);
    }

    int tick = 0, calledOn = 0;
    BTween::callOnNextFrame([&] { calledOn = tick; });
    for (tick = 1; tick <= 5; ++tick) BTween::processCue();
    EXPECT_EQ(calledOn, 3);

    bool called = false;
    auto cancelled = BTween::callOnFrame(10, [&] { called = true; });
    ticks(3);
    cancelled->stop();
    ticks(20);
    EXPECT_FALSE(called);
}

TEST_F(BTweenTest, StartValuesAreTakenWhenAnimationsAreAdded) {
    auto s = sprite(10);
    auto t = BTween::create(s, 4, BTween::LINEAR, 2);
    t->animate("x", 50);
    s->setX(30);  // moved before the tween starts: the start value stays 10
    t->start();
    ticks(3);  // two pause ticks, then a quarter of the way from 10
    EXPECT_DOUBLE_EQ(s->x(), 20);
    EXPECT_EQ(t->getOriginalValue("x"), 10);
    EXPECT_EQ(t->getTargetValue("x"), 50);
    EXPECT_TRUE(std::isnan(t->getTargetValue("y")));
    EXPECT_TRUE(std::isnan(t->getOriginalValue("alpha")));
}

TEST_F(BTweenTest, AnimateTwiceAppliesBothAndTheLaterWins) {
    auto s = sprite();
    auto t = BTween::create(s, 2);
    t->animate("x", 100).animate("x", 10);
    t->start();
    ticks(1);
    EXPECT_DOUBLE_EQ(s->x(), 5);
    EXPECT_EQ(t->getTargetValue("x"), 100);  // the first record's
    ticks(2);
    EXPECT_DOUBLE_EQ(s->x(), 10);
}

// A tween with nothing to move completes on its first tick after the pause, and the tween queued
// behind it is still ticked in that same pass.
TEST_F(BTweenTest, NothingToAnimateCompletesWithoutSkippingTheNext) {
    auto a = sprite(5), b = sprite();
    std::vector<std::string> order;
    auto empty = BTween::create(a, 60, BTween::LINEAR, 1);
    empty->animate("x", 5);  // already there: nothing is added
    empty->onComplete = [&] { order.push_back("empty"); };
    auto next = BTween::create(b, 2);
    next->animate("x", 10);
    next->onTween = [&] { order.push_back("next"); };
    empty->start();
    next->start();

    ticks(1);  // the pause tick
    EXPECT_EQ(order, std::vector<std::string>{"next"});
    ticks(1);
    EXPECT_EQ(order, (std::vector<std::string>{"next", "empty", "next"}));
    EXPECT_FALSE(empty->queued());
}

TEST_F(BTweenTest, FromToHelpersSetStartValuesNowOrOnTheFirstMove) {
    auto s = sprite(7);
    s->setY(8);
    auto shown = BTween::create(s, 2);
    shown->moveFromTo(100, 200, 300, 400);
    EXPECT_EQ(s->x(), 100);
    EXPECT_EQ(s->y(), 200);
    EXPECT_EQ(shown->getOriginalValue("y"), 200);

    auto held = sprite(7);
    held->setY(8);
    auto later = BTween::create(held, 2);
    later->moveFromTo(100, 200, 300, 400, false);
    EXPECT_EQ(held->x(), 7);  // old place until the first moving tick
    later->start();
    ticks(1);
    EXPECT_DOUBLE_EQ(held->x(), 200);
    EXPECT_DOUBLE_EQ(held->y(), 300);

    auto f = sprite();
    f->setAlpha(0.8);
    auto fade = BTween::create(f, 2);
    fade->fadeFrom(0.2);
    EXPECT_DOUBLE_EQ(f->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(fade->getTargetValue("alpha"), 0.8);

    auto g = sprite();
    g->setScaleX(2);
    g->setScaleY(3);
    auto grow = BTween::create(g, 2);
    grow->scaleFrom(0.5);  // the current scaleX is the end for both axes
    EXPECT_EQ(grow->getTargetValue("scaleX"), 2);
    EXPECT_EQ(grow->getTargetValue("scaleY"), 2);
    EXPECT_EQ(g->scaleY(), 0.5);
}

TEST_F(BTweenTest, LoopsPlayFurtherCyclesEachEndingOnTheTargets) {
    auto s = sprite();
    s->setY(10);
    auto t = BTween::create(s, 4);
    t->moveTo(40, 50);
    t->loops = 2;
    int completions = 0;
    std::vector<int> cycleEnds;
    int tick = 0;
    t->onTween = [&] {
        if (t->frame_counter() == 0) cycleEnds.push_back(tick);  // the target-setting tick
    };
    t->onComplete = [&] { ++completions; };
    t->start();
    std::vector<double> xs;
    for (tick = 1; tick <= 20 && t->queued(); ++tick) {
        BTween::processCue();
        xs.push_back(s->x());
    }
    // Each cycle: four moving ticks and one tick that holds the targets; three cycles in all.
    const std::vector<double> expected = {10, 20, 30, 40, 40, 10, 20, 30, 40, 40, 10, 20, 30, 40, 40};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(cycleEnds, (std::vector<int>{5, 10}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s->x(), 40);
    EXPECT_EQ(s->y(), 50);
    EXPECT_EQ(t->loops, 0);
}

TEST_F(BTweenTest, LoopsForeverRepeatsUntilStopped) {
    auto s = sprite();
    auto t = BTween::create(s, 3, BTween::LOOPS_FOREVER);
    t->animate("x", 30);
    bool completed = false;
    t->onComplete = [&] { completed = true; };
    t->start();
    ticks(1);
    EXPECT_EQ(t->loops, -1);
    ticks(400);
    EXPECT_TRUE(t->queued());
    t->stop();
    EXPECT_FALSE(completed);
}

TEST_F(BTweenTest, StartTwiceQueuesOnceAndStopThenStartResumes) {
    auto s = sprite();
    auto t = BTween::create(s, 10);
    t->animate("x", 100);
    t->start();
    t->start();
    EXPECT_EQ(BTween::cueLength(), 1u);
    ticks(3);
    t->stop();
    ticks(5);
    EXPECT_DOUBLE_EQ(s->x(), 30);
    t->start();
    ticks(1);
    EXPECT_DOUBLE_EQ(s->x(), 40);

    t->pause();
    ticks(5);
    EXPECT_EQ(t->frame_counter(), 4);
    EXPECT_TRUE(t->queued());
    t->resume();
    ticks(1);
    EXPECT_DOUBLE_EQ(s->x(), 50);
}

TEST_F(BTweenTest, RestartAfterCompletionReplaysWithoutOldCallbacks) {
    auto s = sprite();
    auto t = BTween::create(s, 2);
    t->animate("x", 10);
    int completions = 0;
    t->onComplete = [&] { ++completions; };
    t->start();
    EXPECT_EQ(ticksToFinish(t), 3);
    s->setX(99);
    t->start();
    ticks(1);
    EXPECT_DOUBLE_EQ(s->x(), 5);  // from the captured start value again
    EXPECT_EQ(ticksToFinish(t), 2);
    EXPECT_EQ(completions, 1);
}

// What callbacks may do to the queue in the middle of a pass.
TEST_F(BTweenTest, QueueChangesDuringAPass) {
    using Tweens = std::vector<std::shared_ptr<BTween>>;
    using Sprites = std::vector<std::shared_ptr<Sprite>>;
    struct Case {
        const char* what;
        // Runs from the middle tween's first onTween.
        std::function<void(Tweens&, Sprites&)> act;
        std::vector<int> movesAfterOnePass;  // ticks each tween has moved after the pass
        std::size_t queueAfter;
    };
    const Case cases[] = {
        {"stop an earlier tween", [](Tweens& t, Sprites&) { t[0]->stop(); }, {1, 1, 1}, 2},
        {"stop itself", [](Tweens& t, Sprites&) { t[1]->stop(); }, {1, 1, 1}, 2},
        {"stop a later tween", [](Tweens& t, Sprites&) { t[2]->stop(); }, {1, 1, 0}, 2},
        {"drop every tween of an earlier target",
         [](Tweens&, Sprites& s) { BTween::removeTargetFromCue(s[0]); },
         {1, 1, 1},
         2},
        {"start a new tween",
         [](Tweens& t, Sprites& s) {
             s.push_back(std::make_shared<Sprite>());
             t.push_back(BTween::create(s.back(), 10));
             t.back()->animate("x", 10);
             t.back()->start();
         },
         {1, 1, 1, 1},
         4},
        {"kill the queue", [](Tweens&, Sprites&) { BTween::killCue(); }, {1, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tweens tweens;
        Sprites sprites;
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(sprite());
            tweens.push_back(BTween::create(sprites.back(), 10));
            tweens.back()->animate("x", 10);
        }
        bool acted = false;
        tweens[1]->onTween = [&] {
            if (acted) return;
            acted = true;
            c.act(tweens, sprites);
        };
        for (auto& t : tweens) t->start();
        ticks(1);
        std::vector<int> moves;
        for (auto& s : sprites) moves.push_back(static_cast<int>(s->x()));
        EXPECT_EQ(moves, c.movesAfterOnePass);
        EXPECT_EQ(BTween::cueLength(), c.queueAfter);
        BTween::killCue();
    }
}

TEST_F(BTweenTest, CompletionOrderFollowsQueueOrderAndChainsRunInThePass) {
    std::vector<std::string> order;
    auto make = [&](const std::string& name, double frames) {
        auto t = BTween::create(sprite(), frames);
        t->animate("x", 1);
        t->onComplete = [&order, name] { order.push_back(name); };
        return t;
    };
    auto a = make("a", 3), b = make("b", 2), c = make("c", 2);
    std::shared_ptr<BTween> chained;
    b->onComplete = [&] {
        order.push_back("b");
        // A tween started from a completion gets its first tick in the same pass.
        chained = BTween::create(sprite(), 2);
        chained->animate("x", 10);
        chained->start();
    };
    a->start();
    b->start();
    c->start();
    ticks(3);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c"}));
    ASSERT_TRUE(chained);
    EXPECT_EQ(chained->frame_counter(), 1);
    ticks(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(BTweenTest, CallbackErrorsEndThePassButLoseNothingElse) {
    auto a = BTween::create(sprite(), 2), b = BTween::create(sprite(), 2);
    a->animate("x", 10);
    b->animate("x", 10);
    int failures = 0;
    a->onComplete = [&] {
        ++failures;
        throw std::runtime_error("widget gone");
    };
    a->start();
    b->start();
    ticks(2);
    EXPECT_THROW(BTween::processCue(), std::runtime_error);
    EXPECT_EQ(b->frame_counter(), 2);  // no tick for b in the failed pass
    EXPECT_FALSE(a->queued());
    ticks(1);
    EXPECT_FALSE(b->queued());
    EXPECT_EQ(failures, 1);  // never called again

    // A custom tween that never got its curve fails once and leaves the queue.
    auto custom = BTween::create(sprite(), 4, BTween::CUSTOM_TWEEN);
    custom->animate("x", 10);
    auto behind = BTween::create(sprite(), 4);
    behind->animate("x", 10);
    custom->start();
    behind->start();
    EXPECT_THROW(BTween::processCue(), std::logic_error);
    EXPECT_FALSE(custom->queued());
    EXPECT_EQ(ticksToFinish(behind), 5);

    auto given = BTween::create(sprite(), 4, BTween::CUSTOM_TWEEN);
    given->animate("x", 10).useCustomWorker([](double p) { return p * p * p; });
    given->start();
    ticks(2);
    EXPECT_DOUBLE_EQ(given->target().displayObject()->x(), 1.25);
}

// A queued tween keeps its target alive and its callbacks run after the owner has let go; once the
// tween has left the queue it does not keep the target (nor itself, through the target) alive.
TEST_F(BTweenTest, QueuedTweensOwnTheirTargetsUntilTheyLeave) {
    struct Widget : ValueObject {
        double glow = 0;
        std::shared_ptr<BTween> fade;  // the widget keeps its own tween
        bool closed = false;
        std::string className() const override { return "Widget"; }
        std::optional<Value> getField(std::string_view n) const override {
            if (n == "glow") return Value(glow);
            return std::nullopt;
        }
        bool setField(std::string_view n, const Value& v) override {
            if (n != "glow") return false;
            glow = v.toNumber();
            return true;
        }
    };
    auto w = std::make_shared<Widget>();
    std::weak_ptr<Widget> alive = w;
    w->fade = BTween::create(w, 4);
    w->fade->animate("glow", 1);
    std::weak_ptr<Widget> weakW = w;
    double seen = -1;
    w->fade->onComplete = [weakW, &seen] {
        auto self = weakW.lock();
        ASSERT_TRUE(self);  // still there: the queue holds it
        seen = self->glow;
        self->closed = true;
    };
    w->fade->start();
    w.reset();  // the owner goes
    ticks(2);
    ASSERT_FALSE(alive.expired());
    EXPECT_DOUBLE_EQ(alive.lock()->glow, 0.5);
    ticks(3);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(alive.expired());  // freed with its tween once the tween left the queue

    auto s = sprite();
    std::weak_ptr<Sprite> gone = s;
    auto t = BTween::create(s, 10);
    t->animate("x", 10);
    t->start();
    s->dispose();
    s.reset();
    ticks(2);
    EXPECT_FALSE(gone.expired());
    EXPECT_DOUBLE_EQ(gone.lock()->x(), 2);  // still written after it was disposed
    t->stop();
    EXPECT_TRUE(gone.expired());
    t->start();  // its target has gone: it runs out writing nothing
    EXPECT_GT(ticksToFinish(t), 0);
}

TEST_F(BTweenTest, TargetTweensAreFoundByObjectWhateverItsForm) {
    auto s = sprite();
    auto other = sprite();
    auto first = BTween::create(s, 10), second = BTween::create(Value(std::shared_ptr<ValueObject>(s)), 10);
    auto third = BTween::create(other, 10);
    for (auto& t : {first, second, third}) {
        t->animate("x", 5);
        t->start();
    }
    auto found = BTween::getAllTargetTweens(s);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], first);
    EXPECT_EQ(found[1], second);

    bool called = false;
    first->onComplete = [&] { called = true; };
    BTween::removeTargetFromCue(s);
    EXPECT_EQ(BTween::cueLength(), 1u);
    ticks(20);
    EXPECT_FALSE(called);
    EXPECT_TRUE(BTween::getAllTargetTweens(s).empty());
}

TEST_F(BTweenTest, PlainRecordFieldsAnimateByName) {
    Value record = Value::object();
    record.set("gold", 0);
    record.set("shine", 0.5);
    auto t = BTween::create(record, 4);
    t->animate("gold", 100).animate("shine", 1);
    t->start();
    ticks(1);
    EXPECT_DOUBLE_EQ(record.get("gold").toNumber(), 25);
    EXPECT_DOUBLE_EQ(record.get("shine").toNumber(), 0.625);
    ticks(4);
    EXPECT_TRUE(record.get("gold").isInt());  // lands as the whole number it started as
    EXPECT_EQ(record.get("gold").asInt(), 100);
    EXPECT_EQ(record.get("shine").toNumber(), 1);
}

TEST_F(BTweenTest, KillCueDropsEverythingAndSaysHowMany) {
    bool called = false;
    for (int i = 0; i < 3; ++i) {
        auto t = BTween::create(sprite(), 2);
        t->animate("x", 1);
        t->onComplete = [&] { called = true; };
        t->start();
    }
    traces.clear();
    BTween::killCue();
    ticks(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(BTween::cueLength(), 0u);
    EXPECT_EQ(traces, std::vector<std::string>{"BTween.killCue executed. 3 tweens disposed."});
}

TEST_F(BTweenTest, MissingPropertiesAnimateToNotANumberAndAreTraced) {
    Value record = Value::object();
    auto t = BTween::create(record, 2);
    t->animate("height", 10);
    t->start();
    ticks(1);
    EXPECT_TRUE(std::isnan(record.get("height").toNumber()));
    EXPECT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("\"height\""), std::string::npos);
}

}  // namespace
}  // namespace gld
