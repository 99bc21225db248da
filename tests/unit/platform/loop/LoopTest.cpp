/*
 * Drives the loop step by step in virtual time and checks what happens in which frame. A step
 * moves the clock on by a sixtieth of a second, then runs input, due timers, enter-frame,
 * animation and tweens in that order. Timers follow the clock alone, while the frame phases also
 * obey the frame rate and the suspend switch. Most callbacks write into locals captured by
 * reference, so those locals have to outlive the stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

// The quiet flag and the swallowed-exception count belong to static interfaces, not to the loop,
// so they would carry over between tests: SetUp zeroes the count, and TearDown turns tracing back
// on.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::setQuiet(true);
        ErrorBoundary::resetCount();
    }
    void TearDown() override { Trace::setQuiet(false); }
    Loop loop;
};

// The tick in which a timer made at virtual time 0 with the given delay fires.
std::int64_t firingTick(Loop& loop, double delayMs) {
    // Ticks are never negative here, so -1 means "not fired yet" and is also the answer if 200
    // steps (about 3333 ms) pass without a call. Pass a fresh loop, or the tick will include
    // frames already run.
    std::int64_t fired = -1;
    loop.setTimeout(delayMs, [&] { fired = loop.clock().tick(); });
    for (int i = 0; i < 200 && fired < 0; ++i) loop.step();
    return fired;
}

TEST_F(LoopTest, VirtualTimeIsTicksTimesOneThousandOverSixty) {
    loop.run(60);
    EXPECT_DOUBLE_EQ(loop.nowMs(), 1000.0);
    loop.run(1);
    EXPECT_DOUBLE_EQ(loop.nowMs(), 1000.0 + 1000.0 / 60.0);
}

TEST_F(LoopTest, TimerFiresInTheFirstFrameAtOrAfterItsDueTime) {
    struct Case {
        double delay;
        std::int64_t tick;
    } cases[] = {
        {0, 1},                                            // as soon as possible: the next frame
        {10, 1},                                           // 16.67 ms is the first frame at or after 10 ms
        {16.0, 1}, {1000.0 / 60.0, 1}, {17, 2}, {100, 6},  // 6 × 16.67 = 100.0
        {110, 7},                                          // the splash screen's 110 ms land in frame 7 (116.7 ms)
        {500, 30}, {1100, 66},         {-5, 1},            // negative delays behave as zero
    };
    for (const Case& c : cases) {
        // A new loop for each case keeps the creation time at 0, so the tick depends on the delay
        // alone. A due time exactly on a frame belongs to that frame: 500 ms is frame 30, not 31.
        Loop l;
        EXPECT_EQ(firingTick(l, c.delay), c.tick) << "delay " << c.delay;
    }
}

TEST_F(LoopTest, NaNDelayIsTreatedAsZero) { EXPECT_EQ(firingTick(loop, std::nan("")), 1); }

TEST_F(LoopTest, TimersAtTheSameTimeFireInCreationOrder) {
    std::vector<int> order;
    // Due at 50 ms, these fire in frame 3; the 20 ms timer made between them fires in frame 2. Due
    // time decides first, creation order only breaks the tie.
    loop.setTimeout(50, [&] { order.push_back(1); });
    loop.setTimeout(20, [&] { order.push_back(0); });
    loop.setTimeout(50, [&] { order.push_back(2); });
    loop.run(5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(LoopTest, CancelledTimerNeverFiresEvenFromAnEarlierCallbackInTheSameFrame) {
    int fired = 0;
    // Captured by reference because the first callback is made before the second timer has an id.
    // Both are due in frame 1, so the cancel arrives after that frame's dispatch has begun.
    TimerId second = 0;
    loop.setTimeout(10, [&] { loop.cancel(second); });
    second = loop.setTimeout(10, [&] { ++fired; });
    loop.run(3);
    EXPECT_EQ(fired, 0);
    loop.cancel(12345);  // unknown ids are ignored
}

TEST_F(LoopTest, TimerMadeDuringDispatchWaitsForTheNextFrame) {
    std::vector<std::int64_t> ticks;
    loop.setTimeout(0, [&] {
        ticks.push_back(loop.clock().tick());
        // Already due when it is made, yet held back a frame; otherwise a callback that re-arms
        // itself with zero delay could keep one frame going for ever.
        loop.setTimeout(0, [&] { ticks.push_back(loop.clock().tick()); });
    });
    loop.run(3);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(LoopTest, RepeatingTimerFiresAtMostOnceAFrameWithoutCatchingUp) {
    int fastFires = 0;
    // Three 5 ms periods fit into one 16.67 ms frame, but the missed ones are dropped: ten frames,
    // ten calls.
    loop.setInterval(5, [&] { ++fastFires; });  // faster than the frame
    loop.run(10);
    EXPECT_EQ(fastFires, 10);

    Loop slow;
    std::vector<std::int64_t> at;
    slow.setInterval(100, [&] { at.push_back(slow.clock().tick()); });
    slow.run(20);
    EXPECT_EQ(at, (std::vector<std::int64_t>{6, 12, 18}));
}

TEST_F(LoopTest, RepeatingTimerCanCancelItself) {
    int fires = 0;
    TimerId id = 0;
    id = loop.setInterval(10, [&] {
        if (++fires == 3) loop.cancel(id);
    });
    loop.run(10);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(loop.timers().pending(id));
}

TEST_F(LoopTest, OwnedTimersDieWithTheirOwner) {
    int fired = 0;
    {
        TimerOwner owner(loop);
        owner.setTimeout(10, [&] { ++fired; });
        owner.setInterval(10, [&] { ++fired; });
    }
    loop.run(5);
    EXPECT_EQ(fired, 0);
    // An empty queue shows that the owner's destructor removed the timers rather than just
    // silencing them.
    EXPECT_EQ(loop.timers().size(), 0u);
}

TEST_F(LoopTest, OwnerDestroyedByItsOwnTimerIsSafe) {
    auto owner = std::make_unique<TimerOwner>(loop);
    int later = 0;
    // The callback destroys the owner of the very timer being run, so dispatch must not reach back
    // into the owner or its entry afterwards.
    owner->setTimeout(10, [&] { owner.reset(); });
    owner->setTimeout(10, [&] { ++later; });  // same frame, after the owner is gone
    loop.run(3);
    EXPECT_EQ(later, 0);
}

TEST_F(LoopTest, ExceptionsInCallbacksAreSwallowedAndTheLoopGoesOn) {
    int after = 0;
    std::string seen;
    ErrorBoundary::setHandler([&](std::string_view what) { seen = what; });
    loop.setTimeout(10, [] { throw std::runtime_error("boom"); });
    loop.setTimeout(10, [&] { ++after; });
    // An int is no std::exception, so the handler gets the generic text. This phase runs after the
    // timers, which is why "boom" is not the last message seen.
    loop.setEnterFramePhase([] { throw 42; });
    loop.run(2);
    // The handler refers to the local `seen`, so it has to be removed before the test returns.
    ErrorBoundary::setHandler(nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(seen, "unknown exception");
    EXPECT_EQ(ErrorBoundary::swallowedCount(), 3u);  // one timer, two frames
}

TEST_F(LoopTest, PhasesRunInOrderEveryFrame) {
    std::vector<std::string> order;
    loop.setInputPhase([&] { order.push_back("input"); });
    loop.setTimeout(0, [&] { order.push_back("timer"); });
    loop.setEnterFramePhase([&] { order.push_back("enterFrame"); });
    loop.setAnimationPhase([&](double) { order.push_back("animation"); });
    loop.setTweenPhase([&](double) { order.push_back("tweens"); });
    loop.step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "enterFrame", "animation", "tweens"}));
}

TEST_F(LoopTest, PausedFrameRateSpacesFrameEventsTenSecondsApart) {
    std::vector<double> frameTimes;
    std::vector<double> dts;
    loop.setEnterFramePhase([&] { frameTimes.push_back(loop.nowMs()); });
    loop.setAnimationPhase([&](double dt) { dts.push_back(dt); });
    loop.run(2);
    loop.setFrameRate(0.1);
    int timerFires = 0;
    loop.setInterval(1000, [&] { ++timerFires; });
    frameTimes.clear();
    dts.clear();
    loop.run(60 * 25);  // 25 s
    // At 0.1 frames a second, 25 s hold two events ten seconds apart. An event straight after the
    // change of rate would make three.
    ASSERT_EQ(frameTimes.size(), 2u);
    EXPECT_NEAR(frameTimes[1] - frameTimes[0], 10000.0, 1e-6);
    // The animation phase gets its step in seconds, whereas nowMs counts milliseconds.
    EXPECT_NEAR(dts[1], 10.0, 1e-9);
    EXPECT_GE(timerFires, 24);  // timers keep their own time

    loop.setFrameRate(60);
    frameTimes.clear();
    loop.run(6);
    // Going back to 60 takes effect at once; the rest of the ten-second wait is not served out.
    EXPECT_EQ(frameTimes.size(), 6u);
}

TEST_F(LoopTest, SuspendedFramesStopFramePhasesButNotTimers) {
    int frames = 0, timers = 0;
    loop.setEnterFramePhase([&] { ++frames; });
    loop.setInterval(10, [&] { ++timers; });
    loop.setFramesSuspended(true);
    loop.run(10);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(timers, 10);
    loop.setFramesSuspended(false);
    loop.run(1);
    EXPECT_EQ(frames, 1);
}

TEST_F(LoopTest, FocusListenersAddedOrRemovedDuringDispatchTakeEffectAfterwards) {
    std::vector<std::string> calls;
    Loop::ListenerId second = 0;
    loop.addFocusListener([&](bool f) {
        calls.push_back(f ? "a+" : "a-");
        // Removal counts at once: "b" is skipped although it was registered when the dispatch
        // began. An addition waits for the next dispatch, where "late" is heard once, since the
        // one added during that dispatch waits in turn.
        loop.removeFocusListener(second);
        loop.addFocusListener([&](bool) { calls.push_back("late"); });
    });
    second = loop.addFocusListener([&](bool) { calls.push_back("b"); });
    loop.dispatchFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-"}));
    calls.clear();
    loop.dispatchFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "late"}));
}

}  // namespace
}  // namespace gld
