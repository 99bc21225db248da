/*
 * Builds small Ogg Vorbis streams byte by byte and checks what OggFile::parse makes of them:
 * channels, rate and length for well-formed ones, a refusal with a reason for broken ones. A
 * packet is wrapped into a page, and four pages are joined into the valid sample that the tests
 * then vary or damage. The last test writes such bytes to disk and loads them through
 * SilentAudioDevice, which needs only the length.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/OggFile.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putLe(Bytes& b, std::uint64_t v, int bytes) {
    // Bytes past the eighth are written as zero, since shifting a 64-bit value by 64 or more is
    // undefined; the 12-byte field in idHeader relies on this.
    for (int i = 0; i < bytes; ++i) b.push_back(i < 8 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
}

// One Ogg page of stream `serial` carrying `body` as a single packet.
Bytes page(std::uint64_t granule, const Bytes& body, std::uint32_t serial = 7) {
    Bytes b = {'O', 'g', 'g', 'S', 0, 0};
    putLe(b, granule, 8);
    putLe(b, serial, 4);
    putLe(b, 0, 4);  // sequence
    putLe(b, 0, 4);  // checksum: not checked
    std::vector<std::uint8_t> lacing;
    std::size_t left = body.size();
    // A packet's length is a run of 255s closed by a smaller value: 300 bytes give 255 and 45,
    // exactly 255 bytes give 255 and 0. Without the closing value the packet would count as
    // unfinished. The number of values is stored in one byte, so a body must stay below 65025
    // bytes.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    b.push_back(static_cast<std::uint8_t>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Channels and rate go in unchecked so that the rejection cases can ask for 0 or nine. The packet
// is 30 bytes long, so a single lacing value covers it.
Bytes idHeader(int channels, std::uint32_t rate) {
    Bytes h = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    putLe(h, 0, 4);  // version
    h.push_back(static_cast<std::uint8_t>(channels));
    putLe(h, rate, 4);
    putLe(h, 0, 12);    // bitrates
    h.push_back(0xB8);  // block sizes
    h.push_back(1);     // framing
    return h;
}

// All bits set is -1 as a signed granule position, Ogg's mark for a page on which no packet ends.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

// A stream: the identification header, a page that ends no packet, and two audio pages.
Bytes stream(int channels = 2, std::uint32_t rate = 44100, std::uint64_t lastGranule = 88200) {
    Bytes b = page(0, idHeader(channels, rate));
    for (const Bytes& p : {page(kNoGranule, Bytes(300, 5)), page(4096, Bytes(40, 1)), page(lastGranule, Bytes(40, 2))})
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

TEST(OggFileTest, ReadsChannelsRateAndLengthFromThePages) {
    std::string why;
    const auto ogg = OggFile::parse(stream(2, 44100, 88200 + 441), &why);
    ASSERT_TRUE(ogg) << why;
    EXPECT_EQ(ogg->channels(), 2);
    EXPECT_EQ(ogg->sampleRate(), 44100);
    EXPECT_EQ(ogg->frames(), 88641u);
    // The length comes from the last page's granule position: 88641 frames * 1000 / 44100 Hz =
    // 2010 ms.
    EXPECT_DOUBLE_EQ(ogg->durationMs(), 2010.0);

    // Pages of another stream interleaved do not lend it their granule positions.
    Bytes mixed = stream(1, 22050, 22050);
    // This page comes last and has the highest position, so a reader that ignored the serial would
    // report 999999 frames.
    const Bytes other = page(999999, Bytes(10, 0), 8);
    mixed.insert(mixed.end(), other.begin(), other.end());
    const auto one = OggFile::parse(mixed);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->frames(), 22050u);
}

TEST(OggFileTest, RejectsHostileOrUnsupportedStreams) {
    const Bytes good = stream();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes badMagic = good;
    badMagic[1] = 'x';
    Bytes notVorbis = good;
    notVorbis[28 + 1] = 'V';  // the id packet's "vorbis" after the 27-byte header and one lace
    Bytes cut = good;
    // The last page still announces a 40-byte body but only 35 bytes of it remain.
    cut.resize(cut.size() - 5);
    Bytes trailing = good;
    trailing.insert(trailing.end(), {'O', 'g', 'g'});
    const Bytes id = idHeader(2, 44100);
    // The page itself is whole; its packet stops after 20 of 30 bytes, inside the bitrates.
    const Bytes shortId = page(0, Bytes(id.begin(), id.begin() + 20));
    const Bytes onlyUnfinished = [] {
        Bytes b = page(0, idHeader(2, 44100));
        const Bytes p = page(kNoGranule, Bytes(30, 1));
        b.insert(b.end(), p.begin(), p.end());
        return b;
    }();
    const Case cases[] = {
        {"empty", {}},
        {"not Ogg", badMagic},
        {"not Vorbis", notVorbis},
        {"no identification header", shortId},
        {"no channels", stream(0)},
        {"nine channels", stream(9)},
        {"a rate of 0", stream(2, 0)},
        {"a page cut short", cut},
        {"a torn page after the last", trailing},
        {"no finished packet", onlyUnfinished},
        {"a length of more than a day", stream(2, 44100, std::uint64_t{1} << 62)},
        {"a granule position of -2", stream(2, 44100, kNoGranule - 1)},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(OggFile::parse(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(OggFileTest, TheSilentDeviceTimesAnOggFileByItsFormat) {
    const auto dir = std::filesystem::temp_directory_path() / ("gld_ogg_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const Bytes b = stream(2, 44100, 441000);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // device loads them.
    std::ofstream(dir / "theme.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    std::ofstream(dir / "broken.ogg", std::ios::binary) << "OggS but nothing more";
    Trace::setQuiet(true);
    SilentAudioDevice device(2);
    const auto clip = device.load(dir / "theme.ogg");
    EXPECT_FALSE(device.load(dir / "broken.ogg"));
    Trace::setQuiet(false);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->durationMs(), 10000.0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gld
