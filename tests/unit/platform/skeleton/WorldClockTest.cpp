/*
 * Drives armatures through WorldClock with a VirtualClock that the test steps by hand. A test adds
 * playing armatures, ticks the time source and calls advanceToNow, and only then do the movement
 * times change. Each armature is moved by the time since it joined or was last advanced, so the
 * order of add and tick decides the expected numbers.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "platform/loop/VirtualClock.h"
#include "platform/skeleton/WorldClock.h"

using namespace gld;

namespace {

// One advance is a sixtieth of a second: 30 ticks give the 0.5 s expected below.
void tick(VirtualClock& c, int n) {
    for (int i = 0; i < n; ++i) c.advance();
}

}  // namespace

TEST(WorldClock, MovesEachArmatureByTheGameTimeSinceItJoined) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    VirtualClock time;
    WorldClock clock(time);
    auto first = library.buildArmature("figure");
    first->play("wave", Armature::Transition::None);
    clock.add(first);
    tick(time, 30);
    clock.advanceToNow();
    EXPECT_NEAR(first->movementTime(), 0.5, 1e-9);

    // A long stretch with no advance, then a second armature joins: the gap is not its own.
    tick(time, 6000);
    auto second = library.buildArmature("figure");
    second->play("wave", Armature::Transition::None);
    clock.add(second);
    tick(time, 6);
    clock.advanceToNow();
    clock.advanceToNow();  // a second caller in the same frame moves nothing
    EXPECT_NEAR(second->movementTime(), 0.1, 1e-9);
    // 6000 and 6 ticks make 100.1 s on top of the first 0.5 s. The wave loops after 1 s, so 100.6
    // s leaves a movement time of 0.6.
    EXPECT_NEAR(first->movementTime(), std::fmod(0.5 + 100.1, 1.0), 1e-6);
    EXPECT_EQ(clock.lastAdvancedMs(), time.nowMs());

    clock.add(second);  // twice: one entry, its time kept
    EXPECT_EQ(clock.size(), 2u);
    clock.remove(first.get());
    EXPECT_FALSE(clock.contains(first.get()));
    // A disposed armature is dropped by the next advance, without a call to remove.
    second->dispose();
    tick(time, 1);
    clock.advanceToNow();
    EXPECT_EQ(clock.size(), 0u);
}

TEST(WorldClock, AFigureRunsOnTheClockItIsHanded) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    VirtualClock gameTime, duelTime;
    WorldClock game(gameTime), duel(duelTime);
    auto a = library.buildArmature("figure");
    a->play("wave", Armature::Transition::None);
    duel.add(a);
    tick(gameTime, 60);
    game.advanceToNow();
    // The armature joined duel only, so a second passing on game must not move it.
    EXPECT_EQ(a->movementTime(), 0);
    tick(duelTime, 12);
    duel.advanceToNow();
    EXPECT_NEAR(a->movementTime(), 0.2, 1e-9);
}

TEST(WorldClock, ArmaturesAddedWhileItAdvancesWaitForTheNextAdvance) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.addSkeletonData("basic", fixtureSet()));
    VirtualClock time;
    WorldClock clock(time);
    auto a = library.buildArmature("figure");
    auto late = library.buildArmature("figure");
    late->play("wave", Armature::Transition::None);
    a->play("bow", Armature::Transition::None);
    // The bow ends during advanceToNow, so this listener adds to the clock while it is going
    // through its armatures. The late one must not receive any of the 60 ticks already passed.
    a->display()->addEventListener(Armature::COMPLETE, [&](Event&) { clock.add(late); });
    clock.add(a);
    tick(time, 60);
    clock.advanceToNow();
    EXPECT_TRUE(clock.contains(late.get()));
    EXPECT_EQ(late->movementTime(), 0);
    tick(time, 3);
    clock.advanceToNow();
    EXPECT_NEAR(late->movementTime(), 0.05, 1e-9);
}
