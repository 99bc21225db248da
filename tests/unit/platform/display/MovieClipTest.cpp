#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/Juggler.h"
#include "platform/display/MovieClip.h"

namespace gld {
namespace {

constexpr double kTick = 1.0 / 60.0;

std::vector<std::shared_ptr<Texture>> frames(int n) {
    std::vector<std::shared_ptr<Texture>> out;
    for (int i = 0; i < n; ++i) out.push_back(Texture::empty(8 + i, 8));
    return out;
}

// The frame shown after each of `ticks` advances of one 60 Hz tick.
std::vector<int> framesOverTicks(Juggler& juggler, const MovieClip& clip, int ticks) {
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        juggler.advanceTime(kTick);
        seen.push_back(clip.currentFrame());
    }
    return seen;
}

TEST(MovieClipTest, TwelveFramesASecondOnASixtyHertzClock) {
    Juggler juggler;
    auto clip = std::make_shared<MovieClip>(frames(3), 12);
    juggler.add(clip);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.25);
    // Each frame shows for exactly five ticks; the loop starts over after the third.
    const std::vector<int> expected{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(framesOverTicks(juggler, *clip, 20), expected);
    // The texture follows the frame.
    EXPECT_EQ(clip->texture(), clip->getFrameTexture(1));

    // Long runs do not drift: after 6,000 ticks (100 s, 400 loops) the clip is back at frame 0.
    MovieClip fresh(frames(3), 12);
    for (int i = 0; i < 6000; ++i) fresh.advanceTime(kTick);
    EXPECT_EQ(fresh.currentFrame(), 0);
    fresh.advanceTime(4 * kTick);
    EXPECT_EQ(fresh.currentFrame(), 0);
    fresh.advanceTime(kTick);
    EXPECT_EQ(fresh.currentFrame(), 1);
}

TEST(MovieClipTest, ANonLoopingClipStopsOnItsLastFrameAndSaysSoOnce) {
    Juggler juggler;
    auto clip = std::make_shared<MovieClip>(frames(2), 20);  // three ticks a frame
    clip->setLoop(false);
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    juggler.add(clip);
    EXPECT_EQ(framesOverTicks(juggler, *clip, 8), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());

    // Going back to the start plays it again, and it says so again at the end.
    clip->setCurrentFrame(0);
    framesOverTicks(juggler, *clip, 6);
    EXPECT_EQ(completes, 2);

    // A looping clip never completes.
    auto looping = std::make_shared<MovieClip>(frames(2), 20);
    int loopCompletes = 0;
    looping->addEventListener(Event::COMPLETE, [&](Event&) { ++loopCompletes; });
    for (int i = 0; i < 50; ++i) looping->advanceTime(kTick);
    EXPECT_EQ(loopCompletes, 0);
}

TEST(MovieClipTest, PlayPauseStopAndJumps) {
    MovieClip clip(frames(4), 10);
    clip.pause();
    clip.advanceTime(1);
    EXPECT_EQ(clip.currentFrame(), 0);  // paused: nothing moves
    clip.play();
    clip.advanceTime(0.25);
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.stop();
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_FALSE(clip.isPlaying());

    Trace::setQuiet(true);
    clip.setCurrentFrame(9);  // clamped
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.setFps(-5);  // refused
    Trace::setQuiet(false);
    EXPECT_DOUBLE_EQ(clip.fps(), 10);

    // Halving the rate doubles every frame's time and keeps the place in the clip.
    clip.setCurrentFrame(1);
    clip.setFps(5);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 0.8);
    EXPECT_DOUBLE_EQ(clip.currentTime(), 0.2);
    EXPECT_EQ(clip.currentFrame(), 1);

    // Frames of their own length.
    MovieClip mixed(frames(2), 10);
    mixed.setFrameDuration(0, 0.5);
    mixed.advanceTime(0.45);
    EXPECT_EQ(mixed.currentFrame(), 0);
    mixed.advanceTime(0.05);
    EXPECT_EQ(mixed.currentFrame(), 1);

    // No frames: nothing happens, nothing breaks.
    MovieClip none({}, 12);
    none.advanceTime(1);
    EXPECT_EQ(none.numFrames(), 0);
    EXPECT_EQ(none.width(), 0);
}

TEST(MovieClipTest, ClipsMoveOnlyWithTheirJuggler) {
    Juggler juggler;
    auto clip = std::make_shared<MovieClip>(frames(3), 12);
    juggler.add(clip);
    juggler.add(clip);  // once only
    EXPECT_EQ(juggler.size(), 1u);
    juggler.remove(clip.get());
    juggler.advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 0);

    // A disposed clip is let go of.
    std::weak_ptr<MovieClip> watch = clip;
    juggler.add(clip);
    clip->dispose();
    clip.reset();
    juggler.advanceTime(kTick);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(juggler.size(), 0u);
}

// An animatable that runs a callback when advanced.
struct Probe : IAnimatable {
    std::function<void()> onAdvance;
    int calls = 0;
    void advanceTime(double) override {
        ++calls;
        if (onAdvance) onAdvance();
    }
};

TEST(MovieClipTest, JugglerChangesDuringAnAdvanceTakeEffectSafely) {
    Trace::setQuiet(true);
    ErrorBoundary::resetCount();
    Juggler juggler;
    auto first = std::make_shared<Probe>();
    auto second = std::make_shared<Probe>();
    auto third = std::make_shared<Probe>();
    auto late = std::make_shared<Probe>();
    first->onAdvance = [&] {
        juggler.remove(second.get());
        second.reset();  // the juggler held the last share: it is gone now
        juggler.add(late);
        throw std::runtime_error("first fails every time");
    };
    juggler.add(first);
    juggler.add(second);
    juggler.add(third);
    juggler.advanceTime(kTick);
    EXPECT_EQ(third->calls, 1);  // the failure of the first did not stop the others
    EXPECT_EQ(late->calls, 0);   // added during the advance: waits for the next
    EXPECT_EQ(ErrorBoundary::swallowedCount(), 1u);
    juggler.advanceTime(kTick);
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(juggler.size(), 3u);
    Trace::setQuiet(false);
}

}  // namespace
}  // namespace gld
