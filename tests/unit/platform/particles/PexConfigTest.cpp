/*
 * Checks how PexConfig turns emitter documents into settings, from complete ones through missing,
 * oddly spelled and hostile values to text that is no document at all. Most tests wrap a fragment
 * with doc(), parse it and compare single fields, with a TraceCapture alive during the parse where
 * a complaint, or silence, is part of the contract. Picture tests build a tiny PNG, optionally
 * compress it and embed it as Base64, while the file test writes real documents to a scratch
 * folder. The last test covers the mapping from blend factor pairs to blend modes. The pattern to
 * keep is that a bad value or picture costs just itself, whereas a broken document gives no
 * config.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <fstream>
#include <functional>
#include <iterator>

#include "ParticleTestSupport.h"
#include "platform/particles/PexBlendMode.h"
#include "platform/particles/PexConfig.h"
#include "platform/render/Png.h"
#include "platform/storage/Base64.h"

namespace gld {
namespace {

using testing::TraceCapture;

// Adds the root element the parser insists on, so that a test can state just the keys it is about.
std::string doc(const std::string& body) { return "<particleEmitterConfig>" + body + "</particleEmitterConfig>"; }

// The process id in the folder name keeps test processes running side by side out of each other's
// files. The folder is created here, the named entry is not.
std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("pexconfig-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A file that can't be opened reads as an empty vector, not as an error.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 4 × 2 picture: opaque red with one half-transparent white pixel at (3, 1).
std::vector<std::uint8_t> pngBytes() {
    Bitmap b(4, 2, 0xffff0000u);
    // Pixels are premultiplied ARGB: white at alpha 0x80 has its channels scaled down to 0x80 as
    // well, hence four equal bytes.
    b.set(3, 1, 0x80808080u);
    const auto path = scratch("tiny.png");
    EXPECT_TRUE(savePng(b, path));
    return readBytes(path);
}

// Compresses in one go. For zlib, windowBits picks the wrapper as well as the window: 15 gives a
// zlib stream, and adding 16, so 31, gives a gzip one with the same 32 KiB window.
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& in, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Room for the whole result up front, because the single deflate() call below must reach
    // Z_STREAM_END without being handed more output space.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 64);
    // zlib's input pointer may be declared non-const, but deflate() doesn't write through it.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from its upper bound to the bytes really written, or the stream would be
    // followed by zeros.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}
std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& in) { return deflated(in, 31); }
std::vector<std::uint8_t> zlibbed(const std::vector<std::uint8_t>& in) { return deflated(in, 15); }

// The attributes say nothing about how the bytes are packed, so the parser has to find that out
// from the bytes themselves.
std::string textureDoc(const std::vector<std::uint8_t>& bytes) {
    return doc("<texture name=\"spark.png\" data=\"" + Base64::encode(bytes) + "\"/>");
}

// Nearly every key has a number of its own, so a value that lands in a neighbouring field fails
// the comparison. The spellings are uneven too, such as particleLifeSpan next to
// particleLifespanVariance.
TEST(PexConfigTest, ReadsEveryKeyOfADocument) {
    const auto c = PexConfig::parse(doc(R"(
        <texture name="spark.png"/>
        <sourcePosition x="11" y="12"/><sourcePositionVariance x="13" y="-14"/>
        <speed value="15"/><speedVariance value="16"/>
        <particleLifeSpan value="1.5"/><particleLifespanVariance value="0.25"/>
        <angle value="270"/><angleVariance value="17"/>
        <gravity x="18" y="-19"/>
        <radialAcceleration value="20"/><tangentialAcceleration value="21"/>
        <radialAccelVariance value="22"/><tangentialAccelVariance value="23"/>
        <startColor red="0.1" green="0.2" blue="0.3" alpha="0.4"/>
        <startColorVariance red="0.05" green="0.06" blue="0.07" alpha="0.08"/>
        <finishColor red="0.5" green="0.6" blue="0.7" alpha="0.8"/>
        <finishColorVariance red="0.01" green="0.02" blue="0.03" alpha="0.04"/>
        <maxParticles value="321"/>
        <startParticleSize value="24"/><startParticleSizeVariance value="25"/>
        <finishParticleSize value="26"/><FinishParticleSizeVariance value="27"/>
        <duration value="2.5"/>
        <emitterType value="1"/>
        <maxRadius value="28"/><maxRadiusVariance value="29"/>
        <minRadius value="30"/><minRadiusVariance value="31"/>
        <rotatePerSecond value="32"/><rotatePerSecondVariance value="33"/>
        <blendFuncSource value="770"/><blendFuncDestination value="1"/>
        <rotationStart value="34"/><rotationStartVariance value="35"/>
        <rotationEnd value="36"/><rotationEndVariance value="37"/>
        <emissionRate value="38"/>
        <yCoordFlipped value="1"/>
    )"),
                                    "full");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "full");
    EXPECT_EQ(c->textureName, "spark.png");
    // A picture that is merely named stays unloaded by parse(), which has no folder to look in.
    // loadFile() is what resolves the name.
    EXPECT_EQ(c->texture, nullptr);
    EXPECT_EQ(c->sourceX, 11);
    EXPECT_EQ(c->sourceY, 12);
    EXPECT_EQ(c->sourceVarianceX, 13);
    // The document says -14. A variance is a spread around a value, so its sign is dropped, while
    // the gravity below keeps its -19.
    EXPECT_EQ(c->sourceVarianceY, 14);
    EXPECT_EQ(c->speed, 15);
    EXPECT_EQ(c->speedVariance, 16);
    EXPECT_EQ(c->lifespan, 1.5);
    EXPECT_EQ(c->lifespanVariance, 0.25);
    EXPECT_EQ(c->angle, 270);
    EXPECT_EQ(c->angleVariance, 17);
    EXPECT_EQ(c->gravityX, 18);
    EXPECT_EQ(c->gravityY, -19);
    EXPECT_EQ(c->radialAcceleration, 20);
    EXPECT_EQ(c->tangentialAcceleration, 21);
    EXPECT_EQ(c->radialAccelerationVariance, 22);
    EXPECT_EQ(c->tangentialAccelerationVariance, 23);
    EXPECT_EQ(c->startColor, (PexColor{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(c->startColorVariance, (PexColor{0.05, 0.06, 0.07, 0.08}));
    EXPECT_EQ(c->finishColor, (PexColor{0.5, 0.6, 0.7, 0.8}));
    EXPECT_EQ(c->finishColorVariance, (PexColor{0.01, 0.02, 0.03, 0.04}));
    EXPECT_EQ(c->maxParticles, 321);
    EXPECT_EQ(c->startSize, 24);
    EXPECT_EQ(c->startSizeVariance, 25);
    EXPECT_EQ(c->finishSize, 26);
    EXPECT_EQ(c->finishSizeVariance, 27);
    EXPECT_EQ(c->duration, 2.5);
    EXPECT_EQ(c->emitterType, PexConfig::EmitterType::Radial);
    EXPECT_EQ(c->maxRadius, 28);
    EXPECT_EQ(c->maxRadiusVariance, 29);
    EXPECT_EQ(c->minRadius, 30);
    EXPECT_EQ(c->minRadiusVariance, 31);
    EXPECT_EQ(c->rotatePerSecond, 32);
    EXPECT_EQ(c->rotatePerSecondVariance, 33);
    EXPECT_EQ(c->blendFuncSource, 770);
    EXPECT_EQ(c->blendFuncDestination, 1);
    // The pair 770 and 1 is resolved to a mode while parsing, and the raw factors stay readable
    // beside it.
    EXPECT_EQ(c->blendMode, *BlendModes::find("add"));
    EXPECT_EQ(c->rotationStart, 34);
    EXPECT_EQ(c->rotationStartVariance, 35);
    EXPECT_EQ(c->rotationEnd, 36);
    EXPECT_EQ(c->rotationEndVariance, 37);
    ASSERT_TRUE(c->emissionRate);
    // An explicit rate wins over the derived one, which would be 321 / 1.5 = 214 here.
    EXPECT_EQ(c->effectiveEmissionRate(), 38);
}

TEST(PexConfigTest, MissingKeysTakeTheirDefaults) {
    TraceCapture trace;
    const auto c = PexConfig::parse("<particleEmitterConfig/>", "bare");
    ASSERT_TRUE(c);
    EXPECT_TRUE(trace.lines.empty());
    // A default-constructed config supplies several expected values, so those lines follow a
    // changed default. The literals further down pin the rest.
    const PexConfig d;
    EXPECT_EQ(c->emitterType, PexConfig::EmitterType::Gravity);
    EXPECT_EQ(c->maxParticles, d.maxParticles);
    EXPECT_EQ(c->lifespan, d.lifespan);
    EXPECT_EQ(c->startSize, d.startSize);
    // A missing finish size copies the start size instead of having a default of its own, so such
    // particles keep their size.
    EXPECT_EQ(c->finishSize, c->startSize);
    EXPECT_EQ(c->startColor, (PexColor{1, 1, 1, 1}));
    EXPECT_EQ(c->speed, 0);
    EXPECT_EQ(c->duration, -1);
    EXPECT_EQ(c->blendMode, BlendModes::kNormal);
    EXPECT_FALSE(c->emissionRate);
    EXPECT_TRUE(c->textureName.empty());
    // Without a rate the budget is spread over one lifespan.
    EXPECT_DOUBLE_EQ(c->effectiveEmissionRate(), d.maxParticles / d.lifespan);
}

TEST(PexConfigTest, AcceptsTheSpellingsOfOtherTools) {
    // The getter returns double so that one table can hold integer, floating and yes-or-no fields.
    // A comparison that holds arrives as 1.
    struct Case {
        const char* body;
        std::function<double(const PexConfig&)> field;
        double expected;
    };
    // Key names match whatever their case, and two names for one setting fill the same field.
    // Numbers may have spaces around them, a plus sign or an exponent: " 9 " reads as 9 and "+1e1"
    // as 10.
    const Case cases[] = {
        {R"(<particleLifespan value="3"/>)", [](const PexConfig& c) { return c.lifespan; }, 3},
        {R"(<PARTICLELIFESPAN value="4"/>)", [](const PexConfig& c) { return c.lifespan; }, 4},
        {R"(<particleLifeSpanVariance value="0.5"/>)", [](const PexConfig& c) { return c.lifespanVariance; }, 0.5},
        {R"(<finishParticleSizeVariance value="6"/>)", [](const PexConfig& c) { return c.finishSizeVariance; }, 6},
        {R"(<radialAccelerationVariance value="7"/>)", [](const PexConfig& c) { return c.radialAccelerationVariance; },
         7},
        {R"(<tangentialAccelerationVariance value="8"/>)",
         [](const PexConfig& c) { return c.tangentialAccelerationVariance; }, 8},
        {R"(<speed value=" 9 "/>)", [](const PexConfig& c) { return c.speed; }, 9},
        {R"(<speed value="+1e1"/>)", [](const PexConfig& c) { return c.speed; }, 10},
        // -1 means "the same as the start size".
        {R"(<startParticleSize value="30"/><finishParticleSize value="-1"/>)",
         [](const PexConfig& c) { return c.finishSize; }, 30},
        // The first of two keys counts.
        {R"(<speed value="1"/><speed value="2"/>)", [](const PexConfig& c) { return c.speed; }, 1},
        {R"(<emitterType value="1"/>)",
         [](const PexConfig& c) { return c.emitterType == PexConfig::EmitterType::Radial; }, 1},
    };
    for (const auto& tc : cases) {
        const auto c = PexConfig::parse(doc(tc.body), "spelling");
        ASSERT_TRUE(c) << tc.body;
        EXPECT_EQ(tc.field(*c), tc.expected) << tc.body;
    }
}

TEST(PexConfigTest, MalformedDocumentsGiveNothingAndATraceNamingThem) {
    // Well formed apart from its length: the spaces alone use up the limit, and the root tags push
    // it over.
    const std::string huge = doc(std::string(PexConfig::kMaxDocumentBytes, ' '));
    // In order: no text, no markup, elements left open, a foreign root, a prolog and comment
    // without a root, and the oversized document.
    const std::string cases[] = {
        "",
        "plain words",
        "<particleEmitterConfig><speed value=\"1\">",
        "<otherThing><speed value=\"1\"/></otherThing>",
        "<?xml version=\"1.0\"?><!-- nothing -->",
        huge,
    };
    for (const auto& text : cases) {
        TraceCapture trace;
        // The cut to 60 characters keeps the oversized case from flooding a failure message.
        EXPECT_FALSE(PexConfig::parse(text, "broken")) << text.substr(0, 60);
        EXPECT_TRUE(trace.contains("particles broken")) << text.substr(0, 60);
    }
}

TEST(PexConfigTest, HostileValuesFallBackOrArePinnedWithATrace) {
    struct Case {
        const char* body;
        std::function<double(const PexConfig&)> field;
        double expected;
    };
    // Text that isn't wholly a finite number gives the default, so "12abc" is 0 and not 12, and
    // "inf" leaves the size at 16. A number out of range is pinned to the nearest limit: -5
    // particles become 0, a red of 7 becomes 1, and a lifespan of 0 becomes 0.001, which keeps
    // maxParticles / lifespan finite. Unknown blend factors return to 770 and 771, while the
    // unknown emitter type 9 counts as Radial.
    const Case cases[] = {
        {R"(<speed value="fast"/>)", [](const PexConfig& c) { return c.speed; }, 0},
        {R"(<speed value="nan"/>)", [](const PexConfig& c) { return c.speed; }, 0},
        {R"(<startParticleSize value="inf"/>)", [](const PexConfig& c) { return c.startSize; }, 16},
        {R"(<speed value="12abc"/>)", [](const PexConfig& c) { return c.speed; }, 0},
        {R"(<maxParticles value="1e9"/>)", [](const PexConfig& c) { return c.maxParticles; },
         PexConfig::kMaxParticlesLimit},
        {R"(<maxParticles value="-5"/>)", [](const PexConfig& c) { return c.maxParticles; }, 0},
        {R"(<particleLifeSpan value="0"/>)", [](const PexConfig& c) { return c.lifespan; }, 0.001},
        {R"(<startColor red="7" green="1" blue="1" alpha="1"/>)", [](const PexConfig& c) { return c.startColor.r; }, 1},
        {R"(<finishColor red="1" green="-2" blue="1" alpha="1"/>)", [](const PexConfig& c) { return c.finishColor.g; },
         0},
        {R"(<blendFuncSource value="12345"/>)", [](const PexConfig& c) { return c.blendFuncSource; }, 770},
        {R"(<blendFuncDestination value="1.5"/>)", [](const PexConfig& c) { return c.blendFuncDestination; }, 771},
        {R"(<emissionRate value="1e12"/>)", [](const PexConfig& c) { return c.effectiveEmissionRate(); },
         PexConfig::kMaxEmissionRate},
        {R"(<emitterType value="9"/>)",
         [](const PexConfig& c) { return c.emitterType == PexConfig::EmitterType::Radial; }, 1},
    };
    for (const auto& tc : cases) {
        TraceCapture trace;
        const auto c = PexConfig::parse(doc(tc.body), "hostile");
        ASSERT_TRUE(c) << tc.body;
        EXPECT_EQ(tc.field(*c), tc.expected) << tc.body;
        // The config is usable in each case, so the trace is the one sign that a value was
        // changed.
        EXPECT_TRUE(trace.contains("particles hostile")) << tc.body;
    }
    // Spreads keep their size whatever their sign, silently.
    TraceCapture trace;
    // The trace above starts afresh here, so the silence checked below concerns this document
    // alone.
    const auto c = PexConfig::parse(doc(R"(<angleVariance value="-30"/>)"), "spread");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->angleVariance, 30);
    EXPECT_TRUE(trace.lines.empty());
}

TEST(PexConfigTest, DecodesEmbeddedPicturesInEveryForm) {
    const auto png = pngBytes();
    // The same picture plain, in a gzip wrapper and in a zlib wrapper. The three must come out
    // identical.
    const std::vector<std::uint8_t> forms[] = {png, gzipped(png), zlibbed(png)};
    for (const auto& bytes : forms) {
        const auto c = PexConfig::parse(textureDoc(bytes), "embedded");
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->texture);
        EXPECT_EQ(c->texture->width(), 4);
        EXPECT_EQ(c->texture->height(), 2);
        const Bitmap& pixels = c->texture->source()->bitmap();
        EXPECT_EQ(pixels.at(0, 0), 0xffff0000u);
        EXPECT_EQ(pixels.at(3, 1), 0x80808080u);  // premultiplied, as every bitmap is
    }
}

TEST(PexConfigTest, BadEmbeddedPicturesAreLeftOutWithATrace) {
    auto png = pngBytes();
    auto hugeHeader = png;
    // Byte 16 follows the 8-byte signature and the chunk's 4-byte length and 4-byte type. Widths
    // are stored high byte first, so 4 turns into 0x7f000004, over two billion.
    hugeHeader[16] = 0x7f;  // IHDR width far beyond any sane sprite
    auto cut = gzipped(png);
    // Half a gzip stream still starts with a valid header, so the failure shows up during
    // inflating and not when the form is recognised.
    cut.resize(cut.size() / 2);
    // 24 MiB of zeros shrink to a few tens of kilobytes. The document itself stays small enough to
    // parse, and the refusal has to come from the inflated size.
    const std::vector<std::uint8_t> bomb = gzipped(std::vector<std::uint8_t>(24u << 20, 0));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    // The last column is text the trace must contain, which tells a refusal over size from bytes
    // that aren't a PNG. The last case inflates without trouble and fails on what comes out.
    const Case cases[] = {
        {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"absurd size", hugeHeader, "refused"},
        {"cut short", cut, "embedded picture"},
        {"inflates too far", bomb, "refused"},
        {"inflated text", gzipped({'a', 'b', 'c'}), "not a PNG"},
    };
    for (const auto& tc : cases) {
        TraceCapture trace;
        const auto c = PexConfig::parse(textureDoc(tc.bytes), "picture");
        ASSERT_TRUE(c) << tc.what;  // the rest of the document still counts
        EXPECT_EQ(c->texture, nullptr) << tc.what;
        // The name survives even though the picture was dropped.
        EXPECT_EQ(c->textureName, "spark.png");
        EXPECT_TRUE(trace.contains("particles picture: embedded picture")) << tc.what;
        EXPECT_TRUE(trace.contains(tc.why)) << tc.what;
    }
}

TEST(PexConfigTest, FilesLoadTheirNamedPictureFromBesideThemOnly) {
    const auto dir = scratch("files");
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(savePng(Bitmap(8, 8, 0xffffffffu), dir / "dot.png"));
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is handed out for loading.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    const auto beside = write("beside.pex", doc(R"(<texture name="dot.png"/>)"));
    const auto escaping = write("escaping.pex", doc(R"(<texture name="../files/dot.png"/>)"));
    const auto missing = write("missing.pex", doc(R"(<texture name="nothing.png"/>)"));

    auto c = PexConfig::loadFile(beside);
    ASSERT_TRUE(c && c->texture);
    // The config is named after the file without its extension.
    EXPECT_EQ(c->name, "beside");
    EXPECT_EQ(c->texture->width(), 8);
    // A path in the name is cut to its file name, which is looked for beside the document.
    c = PexConfig::loadFile(escaping);
    ASSERT_TRUE(c && c->texture);
    // With false as second argument the picture isn't loaded, although dot.png is there. The
    // settings are still read.
    c = PexConfig::loadFile(beside, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texture, nullptr);

    // Created after the loads that succeed, so what it holds comes from the two failures below.
    TraceCapture trace;
    c = PexConfig::loadFile(missing);
    // A missing picture costs the texture alone, whereas the missing document further down gives
    // no config at all.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texture, nullptr);
    EXPECT_TRUE(trace.contains("nothing.png"));
    EXPECT_FALSE(PexConfig::loadFile(dir / "absent.pex"));
    EXPECT_TRUE(trace.contains("absent.pex"));
}

TEST(PexConfigTest, BlendFactorsBecomeModesOverPremultipliedPixels) {
    struct Case {
        int src, dst;
        const char* mode;
    };
    // Several pairs share a mode: over destination 771 the sources 770 and 1 both mean normal, and
    // over destination 1 both mean add.
    const Case cases[] = {
        {770, 771, "normal"}, {1, 771, "normal"},     {770, 1, "add"}, {1, 1, "add"},
        {1, 769, "screen"},   {774, 771, "multiply"}, {1, 0, "none"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(BlendModes::name(PexBlendMode::modeFor(tc.src, tc.dst)), tc.mode) << tc.src << "/" << tc.dst;

    // Anything else is registered once from its factors.
    const BlendModes::Id custom = PexBlendMode::modeFor(774, 0);
    EXPECT_EQ(BlendModes::name(custom), "pex_774_0");
    // Asking again must return the same id, or each config using the pair would add another mode.
    EXPECT_EQ(PexBlendMode::modeFor(774, 0), custom);
    const BlendFactors& f = BlendModes::factors(custom);
    EXPECT_EQ(f.srcColor, BlendFactor::DstColor);
    EXPECT_EQ(f.dstColor, BlendFactor::Zero);
    // The alpha channel gets the alpha counterpart of the colour factor: DstColor for colour
    // becomes DstAlpha here.
    EXPECT_EQ(f.srcAlpha, BlendFactor::DstAlpha);
    // A number that is no known factor ends in the normal mode, not in a custom one named after
    // it.
    EXPECT_EQ(BlendModes::name(PexBlendMode::modeFor(770, 4242)), "normal");
}

}  // namespace
}  // namespace gld
