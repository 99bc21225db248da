/*
 * Assembles WAV files in memory and checks that WavFile decodes 8-bit and 16-bit PCM and refuses
 * malformed or unsupported input with a reason. A Format holds the header fields, valid by
 * default, and makeWav turns it and the sample bytes into a file, so each bad case changes just
 * what it is about. The last test goes through real files, comparing a full read with a
 * format-only read and checking what SilentAudioDevice loads and traces.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the lowest byte goes first whatever the byte order of the
// machine running the test.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The defaults describe valid 16-bit mono PCM at 22050 Hz; a test changes single fields to make
// one thing different or wrong.
struct Format {
    std::uint16_t format = 1, channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
};

// A WAV with a format chunk, an optional extra chunk before the data, and `data` as the data chunk.
Bytes makeWav(const Format& f, const Bytes& data, bool extraChunk = false, std::uint32_t dataSizeOverride = 0) {
    Bytes b;
    tag(b, "RIFF");
    // A placeholder, filled in once the full size is known.
    put32(b, 0);
    tag(b, "WAVE");
    if (extraChunk) {
        tag(b, "LIST");
        put32(b, 3);
        // The size says 3, but chunks start on even offsets, so a fourth byte follows. A reader
        // that skipped only 3 would land on the padding and miss the format chunk.
        b.insert(b.end(), {1, 2, 3, 0});  // odd size, padded
    }
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, f.format);
    put16(b, f.channels);
    put32(b, f.rate);
    // Bytes per frame: 2 channels * 16 bits / 8 = 4. A given value of 0 or more is written as it
    // is, even when it contradicts the other fields.
    const std::uint16_t align = f.blockAlign >= 0 ? static_cast<std::uint16_t>(f.blockAlign)
                                                  : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    tag(b, "data");
    // An override of 0 means the real size; another value lets the header claim more data than
    // follows.
    put32(b, dataSizeOverride ? dataSizeOverride : static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out the 8 bytes of its own tag and size field: four 16-bit mono samples
    // make a file of 44 + 8 = 52 bytes and a size of 44.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

Bytes samples16(std::initializer_list<std::int16_t> s) {
    Bytes b;
    for (std::int16_t v : s) put16(b, static_cast<std::uint16_t>(v));
    return b;
}

TEST(WavFileTest, ReadsPcmSamplesAndLength) {
    const auto w = WavFile::parse(makeWav({}, samples16({0, 1000, -32768, 32767}), true));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->channels(), 1);
    EXPECT_EQ(w->sampleRate(), 22050);
    EXPECT_EQ(w->frames(), 4u);
    EXPECT_EQ(w->samples(), (std::vector<std::int16_t>{0, 1000, -32768, 32767}));
    EXPECT_NEAR(w->durationMs(), 4 * 1000.0 / 22050, 1e-9);

    Format eight;
    eight.bits = 8;
    const auto w8 = WavFile::parse(makeWav(eight, Bytes{128, 255, 0}));
    ASSERT_TRUE(w8);
    // 8-bit samples are unsigned around 128 and are widened as (v - 128) * 256, so 128 is silence,
    // 255 gives 32512 and 0 gives -32768.
    EXPECT_EQ(w8->samples(), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));

    Format stereo;
    stereo.channels = 2;
    const auto ws = WavFile::parse(makeWav(stereo, samples16({1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(ws);
    // A frame holds one sample for each channel: 6 samples / 2 channels = 3 frames.
    EXPECT_EQ(ws->frames(), 3u);
}

TEST(WavFileTest, RejectsHostileOrUnsupportedFiles) {
    const Bytes good = makeWav({}, samples16({1, 2, 3, 4}));
    Format floatFormat;
    floatFormat.format = 3;
    Format noChannels;
    noChannels.channels = 0;
    Format badAlign;
    // The right value for 16-bit mono is 2.
    badAlign.blockAlign = 3;
    Format bits24;
    bits24.bits = 24;
    Format tinyRate;
    tinyRate.rate = 5;

    // The size 0xFFFFFFF0 is near the 32-bit limit: added to the data offset of 44 in 32 bits it
    // would wrap to 28 and seem to fit the file. The cut file still announces 8 data bytes but
    // holds 5.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated header", Bytes(good.begin(), good.begin() + 10)},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no chunks", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"data past the end", makeWav({}, samples16({1, 2}), false, 0xFFFFFFF0u)},
        {"cut inside the data", Bytes(good.begin(), good.end() - 3)},
        {"float samples", makeWav(floatFormat, samples16({1, 2}))},
        {"no channels", makeWav(noChannels, samples16({1, 2}))},
        {"block alignment", makeWav(badAlign, samples16({1, 2}))},
        {"24-bit", makeWav(bits24, Bytes{1, 2, 3})},
        {"sample rate", makeWav(tinyRate, samples16({1, 2}))},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(WavFile::parse(c.bytes, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // No data chunk at all.
    Bytes noData(good.begin(), good.begin() + 36);
    EXPECT_FALSE(WavFile::parse(noData));
}

TEST(WavFileTest, TheSilentDeviceLoadsLengthsAndTracesFilesThatDoNotLoad) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string("gld_wav_test_") + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Bytes oneSecond;
    // 22050 samples of 2 bytes at 22050 Hz last one second and take the 44100 bytes written below
    // after the 44-byte header.
    for (int i = 0; i < 22050; ++i) put16(oneSecond, 0);
    {
        std::ofstream(dir / "good.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(makeWav({}, oneSecond).data()), 44 + 44100);
        std::ofstream(dir / "junk.wav", std::ios::binary) << "definitely not audio";
    }
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back before the first
    // ASSERT, which could leave the test early. Only the three loads fall in between, and the good
    // one must add no line.
    const auto previous = Trace::setSink([&](std::string_view l) { lines.emplace_back(l); });
    SilentAudioDevice device(1);
    const auto good = device.load(dir / "good.wav");
    const auto junk = device.load(dir / "junk.wav");
    const auto missing = device.load(dir / "missing.wav");
    Trace::setSink(previous);
    // The format alone: the same length, no samples decoded.
    const auto format = WavFile::readFormat(dir / "good.wav");
    const auto decoded = WavFile::read(dir / "good.wav");
    const auto junkFormat = WavFile::readFormat(dir / "junk.wav");
    // Everything needed has been read by now, so the directory goes before a failing ASSERT can
    // return.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(format && decoded);
    EXPECT_EQ(format->frames(), decoded->frames());
    EXPECT_EQ(decoded->samples().size(), 22050u);
    EXPECT_TRUE(format->samples().empty());
    EXPECT_FALSE(junkFormat);

    ASSERT_TRUE(good);
    EXPECT_DOUBLE_EQ(good->durationMs(), 1000);
    EXPECT_FALSE(junk);
    EXPECT_FALSE(missing);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("junk.wav"), std::string::npos);
    EXPECT_NE(lines[1].find("missing.wav"), std::string::npos);
}

}  // namespace
}  // namespace gld
