/*
 * Encodes small generated bitmaps into ATF containers, reads the bytes back and compares header
 * fields, payload counts and decoded pixels with the source. Data runs from a Bitmap through
 * Encoder into a ByteStream, then through Decoder::read, which splits it into a header and
 * payloads, and at last through JxrCodec::decode for the pixels. Tests on the AtfEncoder fixture
 * need the JPEG XR codec and are skipped without it. The AtfWriter tests cover refusals, header
 * bytes, names and halving, and also run in builds that lack the codec.
 */
#include <gtest/gtest.h>

#include "game/compressedtexture/AtfFormat.h"
#include "game/compressedtexture/AtfType.h"
#include "game/compressedtexture/Decoder.h"
#include "game/compressedtexture/Encoder.h"
#include "game/compressedtexture/JxrCodec.h"

namespace gld::atf {
namespace {

// A picture with alpha: a soft diagonal ramp over a half-transparent background.
Bitmap withAlpha(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = (x + y) % 2 == 0 ? 128 : 255;
            // The divisor is held at 1 or more because a bitmap one pixel wide, which the mip
            // level test uses, would otherwise divide by zero.
            const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / std::max(1, w - 1)) * a / 255;
            b.set(x, y, (a << 24) | (r << 16) | ((a / 2) << 8));
        }
    }
    return b;
}

class AtfEncoder : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so the tests on this fixture can
    // call the codec without checking for it again.
    void SetUp() override {
        if (!JxrCodec::available()) GTEST_SKIP() << "built without jxrlib";
    }
};

// Levels halve both sides until the shorter one reaches 1. So 4x64 gives 4x64, 2x32 and 1x16,
// three levels, and 512x256 gives nine, the last being 2x1. Without mipmap there is one level
// whatever the size.
TEST_F(AtfEncoder, MipLevelsOfANormalTexture) {
    struct Case {
        int w, h;
        bool mipmap;
        int count;
    };
    for (const Case c : {Case{256, 256, true, 9}, Case{256, 256, false, 1}, Case{512, 256, true, 9},
                         Case{4, 64, true, 3}, Case{1, 1, true, 1}}) {
        EncodingOptions opts;
        opts.mipmap = c.mipmap;
        const ByteStream out = Encoder::encode(withAlpha(c.w, c.h), opts);
        const Decoder::Container container = Decoder::read(out.bytes());
        EXPECT_EQ(container.header.count, c.count) << c.w << "x" << c.h;
        EXPECT_EQ(container.header.format, AtfFormat::RGBA88888);
        EXPECT_EQ(container.header.type, AtfType::NORMAL);
        EXPECT_EQ(container.header.width, c.w);
        EXPECT_EQ(container.header.height, c.h);
        // The length field counts what follows the first six bytes, which are the three signature
        // letters and the three bytes of the length itself.
        EXPECT_EQ(container.header.length, out.length() - 6);
        EXPECT_EQ(out.position(), out.length());
        // This one asserts, since the loop below indexes the payloads up to the expected count.
        ASSERT_EQ(container.payloads.size(), static_cast<std::size_t>(c.count));
        for (int m = 0; m < c.count; ++m) {
            const auto decoded = JxrCodec::decode(container.payloads[static_cast<std::size_t>(m)]);
            ASSERT_TRUE(decoded) << "level " << m;
            // The shift cannot reach zero here, because the count follows the shorter side:
            // 512x256 at level 8 is 2x1.
            EXPECT_EQ(decoded->bitmap.width, c.w >> m);
            EXPECT_EQ(decoded->bitmap.height, c.h >> m);
            EXPECT_TRUE(decoded->hasAlpha);
            EXPECT_EQ(decoded->pixelFormat, "32bppBGRA");
        }
    }
}

// Pins the raw layout, which a round trip through our own reader could not do if both sides shared
// a mistake. Sides are stored as powers of two: 256 is written as 8 and 128 as 7. The last byte is
// the level count, 8 for a shorter side of 128.
TEST_F(AtfEncoder, HeaderBytes) {
    EncodingOptions opts;
    const ByteStream out = Encoder::encode(withAlpha(256, 128), opts);
    const auto& b = out.bytes();
    ASSERT_GE(b.size(), 10u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 3), "ATF");
    // The length is three bytes, most significant first. The braces widen each byte before its
    // shift.
    EXPECT_EQ((std::size_t{b[3]} << 16) | (std::size_t{b[4]} << 8) | b[5], b.size() - 6);
    EXPECT_EQ(b[6], 0x01);  // normal, RGBA88888
    EXPECT_EQ(b[7], 8);
    EXPECT_EQ(b[8], 7);
    EXPECT_EQ(b[9], 8);
}

TEST_F(AtfEncoder, AlphaAndOpaquePayloadsDecodeToThePicture) {
    // The strictest settings are used here so that the pixels can be compared one by one; one
    // level is enough for that.
    EncodingOptions exact;
    exact.quantization = 1;  // lossless
    exact.colorSpace = "4:4:4";
    exact.mipmap = false;
    const Bitmap soft = withAlpha(32, 32);
    const Bitmap solid(16, 16, 0xff3366cc);
    for (const Bitmap* b : {&soft, &solid}) {
        // Told apart by address, so the flag says which of the two bitmaps is in hand, and the
        // transparency argument follows it.
        const bool alpha = b == &soft;
        const auto c = Decoder::read(
            Encoder::encode(*b, exact, alpha ? Encoder::Transparency::Transparent : Encoder::Transparency::Opaque)
                .bytes());
        EXPECT_EQ(c.header.format, alpha ? AtfFormat::RGBA88888 : AtfFormat::RGB888);
        const auto d = JxrCodec::decode(c.payloads.at(0));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->hasAlpha, alpha);
        EXPECT_EQ(d->pixelFormat, alpha ? "32bppBGRA" : "24bppBGR");
        for (int y = 0; y < b->height; ++y) {
            for (int x = 0; x < b->width; ++x) {
                const std::uint32_t want = b->at(x, y), got = d->bitmap.at(x, y);
                // Walks the four channels from the low byte up to alpha at bit 24. Both values
                // become int before the subtraction, as an unsigned difference would wrap when the
                // decoded channel is the larger one. A difference of 2 is still accepted.
                for (int ch = 0; ch < 32; ch += 8) {
                    const int diff = static_cast<int>((want >> ch) & 0xff) - static_cast<int>((got >> ch) & 0xff);
                    ASSERT_LE(std::abs(diff), 2) << x << "," << y << " channel " << ch;
                }
            }
        }
    }
}

TEST_F(AtfEncoder, CubeMapsWriteSixFacesAfterOneHeader) {
    std::vector<Bitmap> faces;
    // Each face has its own red, 0, 40, 80 and so on up to 200, so a payload stored under the
    // wrong face shows in its colour.
    for (int i = 0; i < 6; ++i) faces.emplace_back(64, 64, 0xff000000u | static_cast<std::uint32_t>(i * 40) << 16);
    const auto c = Decoder::read(Encoder::encodeCubeMap(faces, {}, Encoder::Transparency::Opaque).bytes());
    EXPECT_EQ(c.header.type, AtfType::CUBE_MAP);
    EXPECT_EQ(c.header.format, AtfFormat::RGB888);
    // The header counts the levels of one face, not the payloads: 64 down to 1 is 7 levels, and
    // six faces make 42 payloads.
    EXPECT_EQ(c.header.count, 7);
    ASSERT_EQ(c.payloads.size(), 42u);
    // Face by face, each level from the full size down.
    for (int f = 0; f < 6; ++f) {
        // Face f starts at payload f * 7 and its 1x1 level is six further on, so face 2 covers
        // payloads 14 to 20.
        const auto first = JxrCodec::decode(c.payloads[static_cast<std::size_t>(f * 7)]);
        const auto last = JxrCodec::decode(c.payloads[static_cast<std::size_t>(f * 7 + 6)]);
        ASSERT_TRUE(first && last);
        EXPECT_EQ(first->bitmap.width, 64);
        EXPECT_EQ(last->bitmap.width, 1);
        // Default options are in use, so the red may drift a little. The faces are 40 apart, so a
        // tolerance of 3 cannot take one for another.
        EXPECT_NEAR(static_cast<int>((first->bitmap.at(5, 5) >> 16) & 0xff), f * 40, 3);
    }
    // Five faces are refused, and so are six when the last is 32x32 beside faces of 64x64.
    faces.pop_back();
    EXPECT_THROW(Encoder::encodeCubeMap(faces), std::invalid_argument);
    faces.emplace_back(32, 32);
    EXPECT_THROW(Encoder::encodeCubeMap(faces), std::invalid_argument);
}

// The caller's transparency argument picks the format and the pixel format of the payload. Pixels
// are not scanned for it: opaque pixels still give RGBA88888 when the bitmap counts as
// transparent, and translucent ones give RGB888 when it counts as opaque.
TEST_F(AtfEncoder, TheFormatFollowsTheBitmapsTransparencyNotItsPixels) {
    EncodingOptions one;
    one.mipmap = false;
    Bitmap halfSeen(8, 8, 0xff204060);
    halfSeen.set(3, 3, 0x80102030);  // one translucent pixel in a bitmap made opaque
    struct Case {
        Bitmap bmp;
        Encoder::Transparency transparency;
        int format;
    } cases[] = {
        {Bitmap(8, 8, 0xff204060), Encoder::Transparency::Transparent, AtfFormat::RGBA88888},  // all opaque pixels
        {Bitmap(8, 8, 0xff204060), {}, AtfFormat::RGBA88888},  // our pictures are transparent unless told
        {halfSeen, Encoder::Transparency::Opaque, AtfFormat::RGB888},
        {withAlpha(8, 8), Encoder::Transparency::Opaque, AtfFormat::RGB888},
    };
    for (const Case& c : cases) {
        const auto container = Decoder::read(Encoder::encode(c.bmp, one, c.transparency).bytes());
        EXPECT_EQ(container.header.format, c.format);
        const auto d = JxrCodec::decode(container.payloads.at(0));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->hasAlpha, c.format == AtfFormat::RGBA88888);
    }
    // With no transparency argument a cube map is also taken as transparent, though its pixels are
    // all opaque white.
    std::vector<Bitmap> faces(6, Bitmap(4, 4, 0xffffffff));
    EXPECT_EQ(Decoder::read(Encoder::encodeCubeMap(faces).bytes()).header.format, AtfFormat::RGBA88888);
}

TEST_F(AtfEncoder, WritesAtTheOutputsPosition) {
    // Four bytes already stand in the stream and must survive, as the encoder starts at the
    // position it is given.
    ByteStream out(std::vector<std::uint8_t>{9, 9, 9, 9});
    out.setPosition(4);
    EncodingOptions opts;
    opts.mipmap = false;
    Encoder::encode(Bitmap(8, 8, 0xffffffff), opts, out);
    EXPECT_EQ(out.position(), out.length());
    EXPECT_EQ(out.bytes()[3], 9);
    // The tail has to be a whole container by itself. If the length were counted from the start of
    // the stream, it would promise four bytes more than the tail holds and the reader would throw.
    const std::vector<std::uint8_t> tail(out.bytes().begin() + 4, out.bytes().end());
    EXPECT_EQ(Decoder::read(tail).header.count, 1);
}

TEST(AtfWriter, SidesThatAreNotPowersOfTwoAreRefused) {
    // One bad side is enough for a refusal, as 3x4 shows, and zero does not pass as a power of
    // two.
    for (auto [w, h] : {std::pair{100, 128}, {128, 100}, {0, 0}, {3, 4}}) {
        ByteStream out;
        try {
            Encoder::encode(Bitmap(w, h, 0xffffffff), {}, out);
            ADD_FAILURE() << w << "x" << h << " was encoded";
        } catch (const std::invalid_argument& e) {
            // The expected sides are read from a Bitmap built the same way, so the text follows
            // what the constructor stores for 0x0.
            EXPECT_EQ(std::string(e.what()),
                      "input bitmapdata's dimensions must be power of two : " + std::to_string(Bitmap(w, h).width) +
                          "x" + std::to_string(Bitmap(w, h).height));
        }
        // The refusal comes after the position has moved past the ten header bytes but before
        // anything is written, hence a position of 10 in a stream of length 0.
        EXPECT_EQ(out.position(), 10u);
        EXPECT_EQ(out.length(), 0u);
    }
}

TEST(AtfWriter, SourcesWithMipLevelsMustFitTwiceTheWorkBuffer) {
    EncodingOptions mips, single;
    single.mipmap = false;
    struct Case {
        int w, h;
        // Held by reference, so the two options objects must outlive the table.
        const EncodingOptions& opts;
        bool refused;
    } cases[] = {
        {4096, 2, mips, true},  // level 1 would be 2048 wide
        {2, 4096, mips, true},
        {4096, 1, mips, false},  // one level only: nothing is reduced
        {4096, 2, single, false},
    };
    for (const Case& c : cases) {
        ByteStream out;
        const Bitmap bmp(c.w, c.h, 0xffffffff);
        if (c.refused) {
            try {
                Encoder::encode(bmp, c.opts, out);
                ADD_FAILURE() << c.w << "x" << c.h << " was encoded";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()), "input bitmapdata is too large for its mip levels : " +
                                                     std::to_string(c.w) + "x" + std::to_string(c.h));
            }
            EXPECT_EQ(out.position(), 10u);
            EXPECT_EQ(out.length(), 0u);
        } else if (JxrCodec::available()) {
            EXPECT_NO_THROW(Encoder::encode(bmp, c.opts, out)) << c.w << "x" << c.h;
        }
    }
    if (!JxrCodec::available()) return;
    // Twice the buffer on a side is the largest source that keeps its levels.
    EXPECT_EQ(Decoder::read(Encoder::encode(Bitmap(2048, 2, 0xffffffff)).bytes()).header.count, 2);
}

TEST(AtfWriter, HeaderRoundTripAndBadContainers) {
    Header h;
    h.type = AtfType::CUBE_MAP;
    h.format = AtfFormat::RGB888;
    h.width = 1024;
    h.height = 2;
    h.count = 2;
    // Three different bytes, so that one lost or misplaced on the way through the header would
    // show.
    h.length = 0x123456;
    ByteStream out;
    h.writeExternal(out);
    ASSERT_EQ(out.length(), static_cast<std::size_t>(Header::LENGTH));
    // Writing left the position at the end, and the reader starts from wherever it stands.
    out.setPosition(0);
    Header back;
    back.readExternal(out);
    EXPECT_EQ(back.type, h.type);
    EXPECT_EQ(back.format, h.format);
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.length, 0x123456u);

    struct Bad {
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    // Each row breaks one step of the reading. A length of 99 plus the six bytes before it makes
    // 105. In the payload row three bytes follow a length of 9. In the last row the first level
    // takes its one byte, 7, and a single byte is left where the second level's three-byte length
    // should begin.
    const Bad bad[] = {
        {{'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0}, "ATF parsing error, unknown format PNG"},
        {{'A', 'T', 'F', 0, 0}, "ATF parsing error, the header is cut short (5 bytes)"},
        {{'A', 'T', 'F', 0, 0, 4, 0, 40, 0, 0}, "ATF parsing error, a side of 2^40 pixels is beyond any texture"},
        {{'A', 'T', 'F', 0, 0, 99, 0, 2, 2, 1}, "ATF parsing error, the container says 105 bytes but holds 10"},
        {{'A', 'T', 'F', 0, 0, 6, 0, 2, 2, 1, 0, 0, 9, 1, 2, 3}, "ATF parsing error, a payload runs past the end"},
        {{'A', 'T', 'F', 0, 0, 5, 0, 2, 2, 2, 0, 0, 1, 7, 0}, "ATF parsing error, a level's length is cut short"},
    };
    for (const Bad& b : bad) {
        try {
            Decoder::read(b.bytes);
            ADD_FAILURE() << b.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
        // The same bytes give an empty result here, not an exception.
        EXPECT_FALSE(Decoder::decodeFirstLevel(b.bytes));
    }
}

TEST(AtfWriter, NamesOfTypesAndFormats) {
    EXPECT_EQ(AtfType::getType(0), "NORMAL");
    EXPECT_EQ(AtfType::getType(1), "CUBE_MAP");
    // Numbers outside the known range give a fixed text and do not throw.
    EXPECT_EQ(AtfType::getType(7), "UNKNOWN ATF TYPE");
    EXPECT_EQ(AtfFormat::getFormat(0), "RGB888");
    EXPECT_EQ(AtfFormat::getFormat(1), "RGBA88888");
    EXPECT_EQ(AtfFormat::getFormat(2), "Compressed");
    EXPECT_EQ(AtfFormat::getFormat(-1), "UNKNOWN ATF FORMAT");
}

TEST(AtfWriter, HalvingAveragesPremultipliedBlocks) {
    Bitmap b(2, 2);
    b.set(0, 0, 0xffff0000);
    b.set(1, 0, 0x00000000);
    b.set(0, 1, 0xffff0000);
    b.set(1, 1, 0x00000000);
    // High quality averages the four pixels, alpha along with colour: (255 + 0 + 255 + 0) / 4 is
    // 127.5, which rounds up to 0x80. Low quality does not blend and gives back a source pixel
    // unchanged.
    EXPECT_EQ(Encoder::halve(b, "high").at(0, 0), 0x80800000u);
    EXPECT_EQ(Encoder::halve(b, "low").at(0, 0), 0xffff0000u);
    const Bitmap strip = Encoder::halve(Bitmap(8, 1, 0xff00ff00), "high");
    EXPECT_EQ(strip.width, 4);
    // A side that is already 1 stays 1 while the other is halved.
    EXPECT_EQ(strip.height, 1);
}

}  // namespace
}  // namespace gld::atf
