/*
 * Checks the rules of SilentAudioDevice, which plays nothing but keeps channels, handles, volumes
 * and play times as if it did. Time comes from the fixture's Loop, which the tests step by hand,
 * so plays end at exact moments without real waiting. A handle pairs a channel with a generation,
 * and much of the testing is about an old handle having no effect once its channel is used again.
 * The master volume is shared by all devices, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

class SilentAudioDeviceTest : public ::testing::Test {
protected:
    // The master volume is static and would otherwise stay at 0 for the tests that run after the
    // one that changes it.
    void TearDown() override { AudioDevice::setMasterVolume(1); }
    // Time moves in whole steps, so the clock may stop a little past the requested moment, and the
    // next call counts from there. The small tolerance keeps rounding in the summed step times
    // from adding one step too many.
    void advanceMs(double ms) {
        const double until = loop.nowMs() + ms;
        while (loop.nowMs() < until - 1e-9) loop.step();
    }
    Loop loop;
};

TEST_F(SilentAudioDeviceTest, APlaySoundsForItsLengthTimesItsRepetitions) {
    // Sounding time is length times repetitions, with repetitions raised to at least 1: 500 ms x 3
    // ends at 1500, while 500 ms x 0 and x -7 both end at 500. Each case looks shortly before the
    // end and again once it is reached.
    struct Case {
        double lengthMs;
        int repetitions;
        double stillPlayingAtMs;
        double silentAtMs;
    } cases[] = {
        {500, 1, 483, 500},  {500, 3, 1483, 1500},    {500, 0, 483, 500},  // below one plays once
        {500, -7, 483, 500}, {100, 100, 9983, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lengthMs << " ms x " << c.repetitions);
        // Each case starts from a reset clock and a new device, so no play or elapsed time carries
        // over.
        loop.reset();
        SilentAudioDevice device(loop, 4);
        const auto clip = SilentAudioDevice::makeClip(c.lengthMs);
        const PlayHandle h = device.play(*clip, c.repetitions);
        ASSERT_TRUE(h.valid());
        EXPECT_TRUE(device.isPlaying(h));
        advanceMs(c.stillPlayingAtMs);
        EXPECT_TRUE(device.isPlaying(h));
        advanceMs(c.silentAtMs - c.stillPlayingAtMs);
        EXPECT_FALSE(device.isPlaying(h));
    }
}

TEST_F(SilentAudioDeviceTest, AZeroLengthClipOpensAChannelButNeverSounds) {
    SilentAudioDevice device(loop, 2);
    const auto clip = SilentAudioDevice::makeClip(0);
    // Five repetitions of 0 ms are still 0 ms: the play is accepted, so the handle is valid, but
    // it is already over when first asked about.
    const PlayHandle h = device.play(*clip, 5);
    EXPECT_TRUE(h.valid());
    EXPECT_FALSE(device.isPlaying(h));
    EXPECT_EQ(device.soundingChannels(), 0);
}

TEST_F(SilentAudioDeviceTest, NoFreeChannelGivesAnInvalidHandleAndAFreedChannelIsReused) {
    SilentAudioDevice device(loop, 2);
    const auto longClip = SilentAudioDevice::makeClip(10000);
    const auto shortClip = SilentAudioDevice::makeClip(100);
    const PlayHandle a = device.play(*longClip, 1);
    const PlayHandle b = device.play(*shortClip, 1);
    EXPECT_EQ(a.channel, 0);
    EXPECT_EQ(b.channel, 1);
    // Both channels are busy, so the play is refused rather than taking one over; the refusal does
    // not count in playsStarted, which ends at 3 for a, b and c.
    EXPECT_FALSE(device.play(*longClip, 1).valid());

    advanceMs(200);  // b is over, its channel is free again
    const PlayHandle c = device.play(*longClip, 1);
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(c.channel, b.channel);
    // The channel number is the same, so the generation is all that tells the two plays apart.
    EXPECT_NE(c.generation, b.generation);
    EXPECT_EQ(device.playsStarted(), 3);
}

TEST_F(SilentAudioDeviceTest, AStaleHandleNeverReachesTheNewerPlayOnItsChannel) {
    SilentAudioDevice device(loop, 1);
    const auto clip = SilentAudioDevice::makeClip(100);
    const PlayHandle old = device.play(*clip, 1);
    advanceMs(150);
    const auto longClip = SilentAudioDevice::makeClip(5000);
    const PlayHandle fresh = device.play(*longClip, 1);
    ASSERT_EQ(fresh.channel, old.channel);
    device.setVolume(fresh, 0.8);
    device.setPan(fresh, -0.4);

    // These values differ from the 0.8 and -0.4 set on the fresh play, so a call that went by
    // channel number alone would show up in the checks below.
    device.setVolume(old, 0);
    device.setPan(old, 1);
    device.stop(old);
    EXPECT_FALSE(device.isPlaying(old));
    EXPECT_TRUE(device.isPlaying(fresh));
    EXPECT_DOUBLE_EQ(device.channelVolume(fresh.channel), 0.8);
    EXPECT_DOUBLE_EQ(device.channelPan(fresh.channel), -0.4);
    EXPECT_DOUBLE_EQ(device.volume(old), 0);  // a stale handle reads nothing either
}

TEST_F(SilentAudioDeviceTest, NewPlaysStartAtFullVolumeAndCentredWhateverTheChannelHadBefore) {
    SilentAudioDevice device(loop, 1);
    const auto clip = SilentAudioDevice::makeClip(100);
    const PlayHandle first = device.play(*clip, 1);
    // Both values are moved off their defaults, so anything left over on the channel would be seen
    // in the second play.
    device.setVolume(first, 0.1);
    device.setPan(first, 1);
    advanceMs(150);
    const PlayHandle second = device.play(*clip, 1);
    EXPECT_DOUBLE_EQ(device.volume(second), 1);
    EXPECT_DOUBLE_EQ(device.pan(second), 0);
}

TEST_F(SilentAudioDeviceTest, VolumeAndPanAreClamped) {
    // Volume is held to 0..1 and pan to -1..1, so -3 gives 0 and -1. NaN becomes 0 for both; as
    // the case before it leaves both at 1, this also shows that NaN is stored as 0 and not
    // ignored.
    struct Case {
        double given, volume, pan;
    } cases[] = {
        {0.25, 0.25, 0.25},
        {-3, 0, -1},
        {7, 1, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 1, 1},
    };
    SilentAudioDevice device(loop, 1);
    const auto clip = SilentAudioDevice::makeClip(1000);
    const PlayHandle h = device.play(*clip, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        device.setVolume(h, c.given);
        device.setPan(h, c.given);
        EXPECT_DOUBLE_EQ(device.volume(h), c.volume);
        EXPECT_DOUBLE_EQ(device.pan(h), c.pan);
    }
}

TEST_F(SilentAudioDeviceTest, StopAllSilencesEveryChannel) {
    SilentAudioDevice device(loop, 3);
    const auto clip = SilentAudioDevice::makeClip(1000);
    const PlayHandle a = device.play(*clip, 1);
    // The 98 repetitions still to come must end too, not just the current one.
    const PlayHandle b = device.play(*clip, 99);
    device.stopAll();
    EXPECT_FALSE(device.isPlaying(a));
    EXPECT_FALSE(device.isPlaying(b));
    EXPECT_EQ(device.soundingChannels(), 0);
}

TEST_F(SilentAudioDeviceTest, TheMasterVolumeScalesEveryChannelAndReachesDevicesMadeLater) {
    // Set before the device exists, so the device has to pick up the shared value and not start
    // from a default of its own.
    AudioDevice::setMasterVolume(0);
    SilentAudioDevice device(loop, 2);
    const auto clip = SilentAudioDevice::makeClip(1000);
    const PlayHandle h = device.play(*clip, 1);
    device.setVolume(h, 0.5);
    // channelVolume is what would be heard, the play's volume times the master: 0.5 * 0 = 0 here,
    // and 0.5 * 1 = 0.5 after the master returns to 1.
    EXPECT_DOUBLE_EQ(device.channelVolume(h.channel), 0);
    EXPECT_DOUBLE_EQ(device.volume(h), 0.5);  // the play keeps its own volume
    AudioDevice::setMasterVolume(1);
    EXPECT_DOUBLE_EQ(device.channelVolume(h.channel), 0.5);
}

}  // namespace
}  // namespace gld
