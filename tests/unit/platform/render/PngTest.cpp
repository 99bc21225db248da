/*
 * Checks the PNG reader and writer together with the pixel conversion between them: bitmaps hold
 * premultiplied ARGB, while PNG files store straight alpha. The conversion is tested on its own
 * first, then as part of saving and loading a picture unchanged. The failure tests damage a good
 * file in chosen places, or ask for impossible saves, and expect an empty result plus a trace
 * naming the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RenderTestSupport.h"
#include "platform/render/PixelConversion.h"
#include "platform/render/Png.h"

namespace gld {
namespace {

namespace fs = std::filesystem;
using test::TraceCapture;

// Gives each test a folder path that belongs to this process. SetUp() clears leftovers but doesn't
// create the folder, so a test relies on savePng(), write() or its own call for that.
class PngTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gld-png-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<char> read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& p, const std::vector<char>& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir;
};

TEST(PixelConversion, PremultipliedPixelsSurviveTheTripThroughStraightAlpha) {
    // Every alpha and every channel value a premultiplied pixel can hold.
    for (std::uint32_t a = 0; a < 256; ++a) {
        // A premultiplied channel can't exceed its alpha, hence the bound. Red climbs while green
        // falls from a to 0 and blue follows at half of red, so the three channels are tried at
        // different values in 32896 pixels.
        for (std::uint32_t c = 0; c <= a; ++c) {
            const std::uint32_t p = (a << 24) | (c << 16) | ((a - c) << 8) | (c / 2);
            ASSERT_EQ(premultiplyArgb(unpremultiplyArgb(p)), p) << test::hex(p);
        }
    }
    // At alpha 0x80 a full 0xff becomes 0x80, and 0x80 becomes 128 * 128 / 255, about 64, which is
    // 0x40.
    EXPECT_EQ(premultiplyArgb(0x80ff8000), 0x80804000u);
    EXPECT_EQ(unpremultiplyArgb(0x80804000), 0x80ff8000u);
    // At alpha 0 the colour can't be recovered and dividing by alpha is impossible, so the whole
    // pixel becomes 0.
    EXPECT_EQ(unpremultiplyArgb(0x00123456), 0u);
}

TEST_F(PngTest, RoundTripKeepsPremultipliedPixelsAndMakesFolders) {
    Bitmap b(5, 3);
    const std::uint32_t samples[] = {0xff000000, 0xffffffff, 0xff123456, 0x80404000, 0x01010000,
                                     0x00000000, 0x7f7f007f, 0xc0102030, 0x20200000, 0xfe0000fe};
    // The ten samples repeat over 15 pixels. None has a channel above its alpha, which the exact
    // comparison at the end depends on.
    for (std::size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = samples[i % std::size(samples)];
    const fs::path file = dir / "nested" / "deeper" / "shot.png";
    ASSERT_TRUE(savePng(b, file));
    const auto back = loadPng(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, b.pixels);
}

TEST_F(PngTest, HostileFilesGiveNothingAndATraceNamingThem) {
    Bitmap b(16, 16, 0xff336699);
    const fs::path good = dir / "good.png";
    ASSERT_TRUE(savePng(b, good));
    const std::vector<char> bytes = read(good);
    // The edits below use fixed offsets, up to 41 and beyond, so a shorter file must stop the test
    // here.
    ASSERT_GT(bytes.size(), 40u);

    // Overwrites the size in the header: the width is at bytes 16 to 19 and the height at 20 to
    // 23, high byte first. For 100000 the four bytes are 00 01 86 a0.
    auto withDimensions = [&](std::uint32_t w, std::uint32_t h) {
        std::vector<char> v = bytes;
        for (int i = 0; i < 4; ++i) {
            v[16 + i] = static_cast<char>(w >> (24 - 8 * i));
            v[20 + i] = static_cast<char>(h >> (24 - 8 * i));
        }
        return v;
    };
    std::vector<char> damaged = bytes;
    // Byte 41 is where the contents of the second chunk begin: 8 bytes of signature, 25 of header
    // chunk, 8 of length and type. The last 12 bytes are the closing chunk. Both ends stay intact,
    // so the damage is met while decoding the data.
    for (std::size_t i = 41; i < damaged.size() - 12; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);

    struct Case {
        const char* name;
        std::vector<char> content;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"signature only", std::vector<char>(bytes.begin(), bytes.begin() + 8)},
        {"truncated", std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))},
        {"huge", withDimensions(100000, 100000)},
        {"zero wide", withDimensions(0, 16)},
        {"too many pixels", withDimensions(60000, 60000)},
        {"damaged data", damaged},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / (std::string(c.name) + ".png");
        write(file, c.content);
        TraceCapture traces;
        EXPECT_FALSE(loadPng(file).has_value()) << c.name;
        // At least one trace must name the file, and more are accepted. A missing file, checked
        // below, must give exactly one.
        EXPECT_GE(traces.count(file.string()), 1) << c.name;
    }
    TraceCapture traces;
    EXPECT_FALSE(loadPng(dir / "missing.png").has_value());
    EXPECT_EQ(traces.count("missing.png"), 1);
}

TEST_F(PngTest, SavingFailsWithATraceWhenItCannot) {
    fs::create_directories(dir);
    // A regular file standing where the first case needs a folder, so creating the parent folder
    // has to fail.
    write(dir / "file", {'x'});
    // The other two cases have a writable path and an unusable bitmap: one without pixels, and one
    // that claims 4 × 4 but holds 3 pixels instead of 16.
    struct Case {
        const char* name;
        Bitmap bitmap;
        fs::path path;
    } cases[] = {
        {"folder is a file", Bitmap(2, 2, 0xffffffff), dir / "file" / "shot.png"},
        {"empty picture", Bitmap(), dir / "empty.png"},
        {"incomplete picture",
         [] {
             Bitmap b(4, 4);
             b.pixels.resize(3);
             return b;
         }(),
         dir / "short.png"},
    };
    for (const Case& c : cases) {
        TraceCapture traces;
        EXPECT_FALSE(savePng(c.bitmap, c.path)) << c.name;
        EXPECT_EQ(traces.count(c.path.string()), 1) << c.name;
    }
}

}  // namespace
}  // namespace gld
