#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/OggFile.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// The real SDL_mixer backend on SDL's dummy driver: no sound card, but the mixer runs, consumes
// audio in real time and reports finished channels from its own thread.
class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Trace::setQuiet(true);
        device = MixerAudioDevice::open(4);
        if (!device) GTEST_SKIP() << "SDL_mixer does not open on the dummy driver here";
    }
    void TearDown() override {
        device.reset();
        Trace::setQuiet(false);
    }
    // Waits (real time: the mixer's thread drives this) until the play is over.
    bool waitUntilSilent(PlayHandle h, std::uint32_t timeoutMs = 5000) {
        const std::uint32_t start = SDL_GetTicks();
        while (device->isPlaying(h)) {
            if (SDL_GetTicks() - start > timeoutMs) return false;
            SDL_Delay(5);
        }
        return true;
    }
    std::shared_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, LoadsAGeneratedSoundWithItsLength) {
    const auto file = assetPath("sounds/buttonClick1.wav");
    const auto clip = device->load(file);
    ASSERT_TRUE(clip);
    const auto wav = WavFile::read(file);
    ASSERT_TRUE(wav);
    EXPECT_NEAR(clip->durationMs(), wav->durationMs(), 2.0);
}

TEST_F(MixerAudioDeviceTest, PlaysToTheEndAndReusesTheChannelUnderANewGeneration) {
    const auto clip = device->load(assetPath("sounds/buttonClick1.wav"));
    ASSERT_TRUE(clip);
    const PlayHandle first = device->play(*clip, 1);
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(first.channel, 0);
    device->setVolume(first, 0.5);
    device->setPan(first, -0.75);
    EXPECT_DOUBLE_EQ(device->volume(first), 0.5);
    EXPECT_DOUBLE_EQ(device->pan(first), -0.75);
    ASSERT_TRUE(waitUntilSilent(first));

    const auto loop = device->load(assetPath("sounds/horseGallop.wav"));
    ASSERT_TRUE(loop);
    const PlayHandle second = device->play(*loop, 1000);
    ASSERT_TRUE(second.valid());
    EXPECT_EQ(second.channel, first.channel);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_DOUBLE_EQ(device->pan(second), 0);  // a new play starts centred

    device->stop(first);  // stale: must not stop the gallop
    device->setVolume(first, 0);
    EXPECT_TRUE(device->isPlaying(second));
    EXPECT_DOUBLE_EQ(device->volume(second), 1);
    device->stop(second);
    EXPECT_FALSE(device->isPlaying(second));
}

TEST_F(MixerAudioDeviceTest, RunsOutOfChannelsAndStopAllFreesThem) {
    const auto loop = device->load(assetPath("sounds/wind_light.wav"));
    ASSERT_TRUE(loop);
    std::vector<PlayHandle> plays;
    for (int i = 0; i < device->channelCount(); ++i) plays.push_back(device->play(*loop, 99));
    for (const PlayHandle& h : plays) EXPECT_TRUE(device->isPlaying(h));
    EXPECT_FALSE(device->play(*loop, 1).valid());
    device->stopAll();
    for (const PlayHandle& h : plays) EXPECT_FALSE(device->isPlaying(h));
    EXPECT_TRUE(device->play(*loop, 1).valid());
}

TEST_F(MixerAudioDeviceTest, RefusesClipsItDidNotLoadAndFilesThatDoNotDecode) {
    const auto foreign = SilentAudioDevice::makeClip(100);
    EXPECT_FALSE(device->play(*foreign, 1).valid());
    EXPECT_FALSE(device->load(assetPath("sounds/no_such_sound.wav")));
    EXPECT_FALSE(device->load(assetPath("../CMakeLists.txt")));
    EXPECT_FALSE(MixerAudioDevice::open());  // one mixer at a time
}

TEST_F(MixerAudioDeviceTest, TheMasterVolumeDoesNotDisturbThePlaysOwnVolume) {
    const auto clip = device->load(assetPath("sounds/horseGallop.wav"));
    ASSERT_TRUE(clip);
    const PlayHandle h = device->play(*clip, 10);
    device->setVolume(h, 0.3);
    AudioDevice::setMasterVolume(0);
    EXPECT_TRUE(device->isPlaying(h));
    AudioDevice::setMasterVolume(1);
    EXPECT_DOUBLE_EQ(device->volume(h), 0.3);
}

}  // namespace
}  // namespace gld

namespace gld {
namespace {

// A sound card that goes away mid-play: SDL keeps the device open but never finishes its
// channels; the mixer stops them, plays nothing more and says so once.
TEST_F(MixerAudioDeviceTest, AnOutputThatGoesAwayLeavesTheGameSilentAndTraced) {
    const auto clip = device->load(assetPath("sounds/buttonClick1.wav"));
    ASSERT_TRUE(clip);
    const PlayHandle playing = device->play(*clip, 50);
    ASSERT_TRUE(device->isPlaying(playing));
    std::vector<std::string> lines;
    const auto old = Trace::setSink([&](std::string_view l) { lines.emplace_back(l); });
    AudioDevice::outputDeviceRemoved();
    AudioDevice::outputDeviceRemoved();  // a second report changes nothing
    Trace::setSink(old);
    EXPECT_TRUE(device->outputLost());
    EXPECT_FALSE(device->isPlaying(playing));
    EXPECT_FALSE(device->play(*clip, 1).valid());
    device->setVolume(playing, 0.3);  // calls on old plays are harmless
    device->stop(playing);
    AudioDevice::setMasterVolume(0.5);
    AudioDevice::setMasterVolume(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound device went away"), std::string::npos);
}

TEST_F(MixerAudioDeviceTest, PlaysTheOggThemesAndCountsALoopComingRound) {
    // The music is Ogg Vorbis: SDL_mixer decodes it to the length its pages give.
    for (const char* id : {"TitleTheme_Full", "BattleTheme1", "BattleTheme2"}) {
        const auto file = assetPath(std::string("sounds/") + id + ".ogg");
        const auto format = OggFile::readFormat(file);
        ASSERT_TRUE(format) << id;
        const auto clip = device->load(file);
        ASSERT_TRUE(clip) << id;
        EXPECT_NEAR(clip->durationMs(), format->durationMs(), 1.0) << id;
        EXPECT_GT(clip->durationMs(), 60000) << id;
    }
    const auto theme = device->load(assetPath("sounds/TitleTheme_Full.ogg"));
    const PlayHandle music = device->play(*theme, 999);
    ASSERT_TRUE(music.valid());
    // A loop of half a second beside it comes round while the theme plays on.
    const auto gallop = device->load(assetPath("sounds/horseGallop.wav"));
    ASSERT_TRUE(gallop);
    const PlayHandle loop = device->play(*gallop, 99);
    const std::uint32_t start = SDL_GetTicks();
    while (device->playedMs(loop) < gallop->durationMs() * 1.5 && SDL_GetTicks() - start < 5000) SDL_Delay(10);
    EXPECT_GE(device->playedMs(loop), gallop->durationMs() * 1.5) << "the mixer never came round the loop";
    EXPECT_TRUE(device->isPlaying(loop));
    EXPECT_TRUE(device->isPlaying(music));
    EXPECT_GT(device->playedMs(music), 500);
    EXPECT_LT(device->playedMs(music), theme->durationMs());
    device->stop(loop);
    EXPECT_DOUBLE_EQ(device->playedMs(loop), 0);
}

}  // namespace
}  // namespace gld
