/*
 * Checks SoundManager's records, kept one per sound id, against the channels of the audio device
 * that does the playing. Tests play, stop, mute or fade through the manager, move the loop's clock
 * on, then ask the manager for its record and the device for the state of a channel. The two
 * answers may differ, because a record can stand after its channel has gone quiet or has been
 * given to another play. The fixture writes the sound files and redirects the asset root before it
 * registers any sound, since registering needs the files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

// Writes a silent mono 22,050 Hz WAV of the given length.
void writeWav(const std::filesystem::path& file, double ms) {
    // One frame is a single 16-bit sample, so 100 ms gives 2205 frames and 4410 data bytes.
    const auto frames = static_cast<std::uint32_t>(ms * 22050 / 1000);
    const std::uint32_t data = frames * 2;
    std::ofstream out(file, std::ios::binary);
    // WAV fields are little-endian, so the low byte goes out first whatever the byte order of the
    // host.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte head: 36 further header bytes plus the data,
    // 4446 for the 100 ms file.
    u32(36 + data);
    out << "WAVEfmt ";
    // The 16-byte format block follows: PCM, one channel, the sample rate, bytes per second (22050
    // * 2 = 44100), bytes per frame and bits per sample. These must agree with each other and with
    // the data size if the file is to have the length asked for.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(data);
    for (std::uint32_t i = 0; i < data; ++i) out.put(0);
}

// A manager on a silent device with four channels and sounds of known lengths in a scratch
// asset folder: "short" 100 ms, "long" 10 s, "music" 2 s.
class SoundManagerTest : public testsupport::GameLoopTest {
public:
    // The order matters: the files must exist and the asset root must point at them before
    // addSound runs, and traces are captured before the manager can print any.
    void SetUp() override {
        GameLoopTest::SetUp();
        originalRoot = assetRoot();
        // The process id keeps test processes that run side by side out of each other's folders.
        root = std::filesystem::temp_directory_path() /
               (std::string("gld_sound_manager_test_") + std::to_string(getpid()));
        std::filesystem::create_directories(root / "sounds");
        writeWav(root / "sounds" / "short.wav", 100);
        writeWav(root / "sounds" / "long.wav", 10000);
        writeWav(root / "sounds" / "music.wav", 2000);
        setAssetRoot(root);
        captureTraces();
        // The fixture keeps its own share of the device, so tests can read channels directly and
        // not just through the manager.
        device = std::make_shared<SilentAudioDevice>(4);
        manager = std::make_unique<SoundManager>(device);
        for (const char* id : {"short", "long", "music"}) manager->addSound(id);
    }
    // The manager goes first, while the loop and the asset root it worked with are still in place.
    // The old root is restored before the scratch folder is deleted, so the root never names a
    // folder that is gone.
    void TearDown() override {
        manager.reset();
        setAssetRoot(originalRoot);
        std::filesystem::remove_all(root);
        GameLoopTest::TearDown();
    }
    // Runs whole loop steps until the clock has moved on by at least ms, so it can overshoot by
    // part of a step; tests leave a margin around the moments they check. The 1e-9 keeps rounding
    // in the summed clock from costing an extra step.
    void advanceMs(double ms) {
        const double until = Loop::main().nowMs() + ms;
        while (Loop::main().nowMs() < until - 1e-9) Loop::main().step();
    }
    // The id must have a record. The handle returned names one particular play, not just a channel
    // number, so it stops matching once the channel is reused.
    PlayHandle channelOf(const std::string& id) const { return manager->currPlayingSounds().at(id).channel; }
    // Asks the device whether the recorded play is still sounding. This is stricter than
    // soundIsPlaying, which stays true for as long as the record stands.
    bool sounds(const std::string& id) const { return device->isPlaying(channelOf(id)); }

    std::filesystem::path originalRoot, root;
    std::shared_ptr<SilentAudioDevice> device;
    std::unique_ptr<SoundManager> manager;
};

TEST_F(SoundManagerTest, PlayGivesTheChannelItsVolumeAndPanAndRecordsThePlay) {
    manager->playSound("long", 0.3, 1, -0.6);
    const auto& rec = manager->currPlayingSounds().at("long");
    EXPECT_DOUBLE_EQ(rec.volume, 0.3);
    EXPECT_EQ(rec.sound, manager->sounds().at("long"));
    EXPECT_TRUE(device->isPlaying(rec.channel));
    EXPECT_DOUBLE_EQ(device->channelVolume(rec.channel.channel), 0.3);
    EXPECT_DOUBLE_EQ(device->channelPan(rec.channel.channel), -0.6);
}

// Both ways of ending the play silence the channel without touching the record; stopSound is what
// removes it. The second case also shows that an id can be played afresh after its record was
// dropped.
TEST_F(SoundManagerTest, ARecordOutlivesItsSoundUntilStopSound) {
    struct Case {
        const char* name;
        // A plain function pointer cannot capture the fixture, so it is passed in; this is why the
        // fixture's members are public.
        void (*endPlay)(SoundManagerTest&);
    } cases[] = {
        {"played to its end", [](SoundManagerTest& t) { t.advanceMs(150); }},
        {"stopped by stopAllSounds", [](SoundManagerTest& t) { t.manager->stopAllSounds(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->playSound("short");
        ASSERT_TRUE(sounds("short"));
        c.endPlay(*this);
        EXPECT_FALSE(sounds("short"));
        EXPECT_TRUE(manager->soundIsPlaying("short"));
        manager->stopSound("short");
        EXPECT_FALSE(manager->soundIsPlaying("short"));
        EXPECT_FALSE(manager->currPlayingSounds().contains("short"));
    }
}

// Ten runs of 100 ms last 1000 ms, so the sound is still going at 950 ms and over at 1050 ms.
TEST_F(SoundManagerTest, RepetitionsKeepTheSoundGoing) {
    manager->playSound("short", 1, 10);
    advanceMs(950);
    EXPECT_TRUE(sounds("short"));
    advanceMs(100);
    EXPECT_FALSE(sounds("short"));
}

// The second play takes a channel of its own and replaces the record under the same id. From then
// on the manager's per-id calls reach the later play alone, so the earlier handle has to be saved
// before replaying.
TEST_F(SoundManagerTest, ReplayingAnIdLeavesTheEarlierPlaySoundingAndStopSoundStopsOnlyTheLater) {
    manager->playSound("long");
    const PlayHandle earlier = channelOf("long");
    manager->playSound("long");
    const PlayHandle later = channelOf("long");
    EXPECT_NE(earlier.channel, later.channel);
    EXPECT_TRUE(device->isPlaying(earlier));
    manager->stopSound("long");
    EXPECT_FALSE(device->isPlaying(later));
    EXPECT_TRUE(device->isPlaying(earlier));  // orphaned: only the mixer can silence it now
    manager->stopAllSounds();
    EXPECT_FALSE(device->isPlaying(earlier));
}

// "music" and three plays of "long" fill the four channels, so the fifth play finds none. The old
// record must survive with its volume of 0.4, not 0.9, because its play is still sounding.
TEST_F(SoundManagerTest, WithNoFreeChannelThePlayIsDroppedAndTheEarlierRecordStands) {
    manager->playSound("music", 0.4);
    // A copy, not a reference: a reference could follow a change to the record, and the comparison
    // below would then prove nothing.
    const SoundManager::PlayRecord before = manager->currPlayingSounds().at("music");
    for (int i = 0; i < 3; ++i) manager->playSound("long");
    manager->playSound("music", 0.9);
    const auto& after = manager->currPlayingSounds().at("music");
    EXPECT_EQ(after.channel, before.channel);
    EXPECT_DOUBLE_EQ(after.volume, 0.4);
}

TEST_F(SoundManagerTest, MuteAndGlobalVolumeActOnRecordedChannelsOnly) {
    // Each step: an operation, then the expected volume of the recorded channel and its record.
    struct Step {
        const char* op;
        double channelVolume, recordVolume;
    } steps[] = {
        {"mute", 0, 0.7},   {"unmute", 0.7, 0.7}, {"global 0.5", 0.5, 0.5},
        {"mute", 0, 0.5},   {"unmute", 0.5, 0.5},  // the volume set last, not the one the play began with
        {"global 0", 0, 0}, {"unmute", 0, 0},      // after a global 0, unmuting leaves the channel silent
    };
    // The steps run on this single play, so each starts from the state the one before it left.
    // Their order is part of the test.
    manager->playSound("long", 0.7, 1, 0.8);
    const int ch = channelOf("long").channel;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.op);
        const std::string op = s.op;
        if (op == "mute") manager->muteAll();
        else if (op == "unmute") manager->muteAll(false);
        else if (op == "global 0.5") manager->setGlobalVolume(0.5);
        else manager->setGlobalVolume(0);
        EXPECT_DOUBLE_EQ(device->channelVolume(ch), s.channelVolume);
        // The play began with pan 0.8, but muting and setting the global volume both put the
        // channel back to the centre, and unmuting does not bring the pan back.
        EXPECT_DOUBLE_EQ(device->channelPan(ch), 0);
        // Muting leaves the volume in the record alone, which is where unmuting gets the value to
        // restore. The global volume overwrites it.
        EXPECT_DOUBLE_EQ(manager->currPlayingSounds().at("long").volume, s.recordVolume);
    }
    // A sound started afterwards uses its own volume.
    manager->playSound("music", 0.9, 1, 0.5);
    EXPECT_DOUBLE_EQ(device->channelVolume(channelOf("music").channel), 0.9);
    EXPECT_DOUBLE_EQ(device->channelPan(channelOf("music").channel), 0.5);
}

TEST_F(SoundManagerTest, AStaleRecordNeverMutesStopsOrPansTheNewerPlayOnItsChannel) {
    // Fill channels 0 to 2 so that "short" lands on channel 3.
    for (int i = 0; i < 3; ++i) manager->playSound("long");
    manager->playSound("short");
    ASSERT_EQ(channelOf("short").channel, 3);
    advanceMs(150);  // "short" is over; its record still names channel 3
    manager->playSound("music", 0.8, 1, 0.4);
    ASSERT_EQ(channelOf("music").channel, 3);

    // The record of "short" and the newer play share channel 3; only generations tell them apart.
    device->setVolume(channelOf("short"), 0);
    // The handle in the old record no longer matches the play on channel 3, so this drops the
    // record and leaves the channel alone.
    manager->stopSound("short");
    EXPECT_TRUE(sounds("music"));
    EXPECT_DOUBLE_EQ(device->channelVolume(3), 0.8);
    EXPECT_DOUBLE_EQ(device->channelPan(3), 0.4);

    manager->playSound("short");  // no channel free: dropped
    // The old record went with stopSound and the dropped play made no new one.
    EXPECT_FALSE(manager->soundIsPlaying("short"));
    manager->muteAll();
    EXPECT_DOUBLE_EQ(device->channelVolume(3), 0);  // music is recorded itself, so it mutes
    manager->muteAll(false);
    EXPECT_DOUBLE_EQ(device->channelVolume(3), 0.8);
}

// Here the stale record is the manager's one link to channel 3, as the play that holds it has no
// record. Muting and the global volume work through records, so 0.6 must survive both.
TEST_F(SoundManagerTest, AMutedStaleRecordLeavesTheNewerPlayAtItsVolume) {
    for (int i = 0; i < 3; ++i) manager->playSound("long");
    manager->playSound("short");
    advanceMs(150);
    // "music" is played straight on the device, as another caller would, to hold channel 3.
    const PlayHandle other = device->play(*manager->sounds().at("music"), 1);
    ASSERT_EQ(other.channel, 3);
    device->setVolume(other, 0.6);
    manager->muteAll();
    manager->setGlobalVolume(0.1);
    EXPECT_DOUBLE_EQ(device->channelVolume(3), 0.6);
    manager->stopSound("short");
    EXPECT_TRUE(device->isPlaying(other));
}

TEST_F(SoundManagerTest, MissingIdsAndFilesAreTracedAndSilent) {
    manager->playSound("neverRegistered");
    EXPECT_FALSE(manager->soundIsPlaying("neverRegistered"));
    // An unknown id is turned away before the device is asked for a channel.
    EXPECT_EQ(device->playsStarted(), 0);
    manager->stopSound("neverRegistered");  // no record: nothing happens

    manager->addSound("noFile");
    EXPECT_FALSE(manager->sounds().contains("noFile"));
    manager->removeSound("neverRegistered");
    EXPECT_DOUBLE_EQ(manager->getSoundVolume("neverPlayed"), 0);

    const auto mentions = [&](const std::string& what) {
        for (const auto& l : traces)
            if (l.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("neverRegistered"));
    // With neither an Ogg nor a WAV file present, the lookup ends at the WAV name, so that is the
    // name traced.
    EXPECT_TRUE(mentions("noFile.wav"));
    EXPECT_TRUE(mentions("neverPlayed"));
}

// A fade of one second stands half way at 500 ms, with both volumes near 0.5; the 0.02 allows for
// the size of a loop step. By 1050 ms it is over, and the faded-out sound has lost its record as
// well.
TEST_F(SoundManagerTest, CrossFadeFadesOneOutAndTheOtherInOnGameTime) {
    manager->playSound("long");
    manager->crossFade("long", "music", 1.0);
    const int musicChannel = channelOf("music").channel;
    EXPECT_NEAR(device->channelVolume(musicChannel), 0, 0.02);
    advanceMs(500);
    EXPECT_NEAR(manager->getSoundVolume("long"), 0.5, 0.02);
    EXPECT_NEAR(manager->getSoundVolume("music"), 0.5, 0.02);
    advanceMs(550);
    EXPECT_FALSE(manager->soundIsPlaying("long"));
    EXPECT_DOUBLE_EQ(manager->getSoundVolume("music"), 1);
    EXPECT_DOUBLE_EQ(device->channelVolume(musicChannel), 1);
}

// After 300 ms the fade is still on its way to 0. If it were tied to the id and not to the record,
// it would go on to pull down the new play, which must stay at 0.9.
TEST_F(SoundManagerTest, AFadeDiesWithItsRecord) {
    manager->playSound("long");
    manager->tweenVolume("long", 0, 1.0);
    advanceMs(300);
    manager->stopSound("long");
    manager->playSound("long", 0.9);
    advanceMs(1000);
    EXPECT_DOUBLE_EQ(manager->getSoundVolume("long"), 0.9);
}

TEST_F(SoundManagerTest, AnIdFindsItsOggFileBeforeAWavOfTheSameName) {
    // The real asset folder supplies the Ogg file, since the fixture can write only WAV files.
    std::filesystem::copy_file(originalRoot / "sounds" / "FightIntro.ogg", root / "sounds" / "theme.ogg");
    writeWav(root / "sounds" / "theme.wav", 100);
    EXPECT_EQ(SoundManager::soundFile("theme"), root / "sounds" / "theme.ogg");
    EXPECT_EQ(SoundManager::soundFile("short"), root / "sounds" / "short.wav");
    EXPECT_EQ(SoundManager::soundFile("none"), root / "sounds" / "none.wav");
    manager->addSound("theme");
    ASSERT_TRUE(manager->sounds().contains("theme"));
    const double ms = manager->sounds().at("theme")->durationMs();
    // The WAV of the same name lasts 100 ms, so a length above 2000 ms proves which of the two was
    // loaded.
    EXPECT_GT(ms, 2000);  // the Ogg jingle's length, read from its pages
    EXPECT_LT(ms, 5000);
}

TEST_F(SoundManagerTest, APlayReportsHowOftenItsLoopCameRoundAndWhereItIs) {
    manager->playSound("music", 1, 3);  // 2 s, three times
    advanceMs(500);
    auto p = manager->playProgress("music");
    EXPECT_DOUBLE_EQ(p.lengthMs, 2000);
    EXPECT_NEAR(p.playedMs, 500, 1);
    EXPECT_EQ(p.runsDone, 0);
    advanceMs(4000);
    p = manager->playProgress("music");
    // 4500 ms played in runs of 2000 ms makes two full runs and 500 ms of the third.
    EXPECT_NEAR(p.playedMs, 4500, 1);
    EXPECT_EQ(p.runsDone, 2);
    EXPECT_NEAR(p.positionMs, 500, 1);
    advanceMs(2000);  // all three runs are over: the record stands, the play does not
    EXPECT_TRUE(manager->soundIsPlaying("music"));
    // Progress is read from the play and not from the record, so once the last run ends at 6000 ms
    // it falls back to zeros. An id without a record gives zeros too.
    EXPECT_DOUBLE_EQ(manager->playProgress("music").playedMs, 0);
    EXPECT_EQ(manager->playProgress("music").runsDone, 0);
    EXPECT_DOUBLE_EQ(manager->playProgress("never").lengthMs, 0);
}

}  // namespace
}  // namespace gld
