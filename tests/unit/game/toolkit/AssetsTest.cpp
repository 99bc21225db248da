/*
 * Exercises the path from a vector clip to something the screen can show: a clip is drawn with a
 * margin into a texture pack, stored under a screen name and a key, and handed back as an image,
 * movie clip or bitmap. Fonts, asset root and clip library are static state, so the fixture
 * prepares them before any clip is drawn and restores the root afterwards. The remaining tests
 * cover the numbered part picture tables and the setup of fonts and skeleton factories.
 */
#include <gtest/gtest.h>

#include "FakeClip.h"
#include "ToolkitTestSupport.h"
#include "game/toolkit/AssetManifest.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/PartTextures.h"
#include "game/toolkit/TextureContextError.h"
#include "platform/base/AssetPath.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/text/FontRegistry.h"

namespace gld {
namespace {

using testing::FakeClip;
using testing::Frames;
using testing::shownPixel;
using testing::TraceCapture;

// The converters on drawn SVG clips of our own, through the game's clip library and manifest.
class AssetsOnClips : public testing::PackTest {
protected:
    static void SetUpTestSuite() {
        // The game's faces are registered before any clip is drawn, from the game's own fonts.
        FontRegistry::shared().ensureRegistered();
        // The fonts above come from the game's own assets, so the root may change only after they
        // are registered.
        previousRoot_ = assetRoot();
        setAssetRoot(GLD_TOOLKIT_FIXTURES);
        // Clips already loaded from the previous root would otherwise be served in place of the
        // fixtures; the teardown clears again for the same reason.
        ClipLibrary::shared().clear();
    }
    static void TearDownTestSuite() {
        setAssetRoot(previousRoot_);
        ClipLibrary::shared().clear();
    }
    // Static because the suite's setup and teardown are static and run once around all its tests.
    static inline std::filesystem::path previousRoot_;
};

// Takes bits 16 to 23 of an ARGB value, so 0xffff0000 gives 255.
std::uint32_t redOf(std::uint32_t argb) { return (argb >> 16) & 0xff; }

TEST_F(AssetsOnClips, TheFirstClipOfAKeyDecidesThePicture) {
    DrawnClip red = DrawnClip::make("RedSquareMC");
    DrawnClip green = DrawnClip::make("GreenOffsetMC");
    auto a = Assets::convertToImage(red, "Screen", "picture");
    // The key is already taken, so the green clip is not drawn: the stored texture comes back
    // along with the pivot that belongs to it.
    auto b = Assets::convertToImage(green, "Screen", "picture");
    EXPECT_EQ(a->texture()->source(), b->texture()->source());
    EXPECT_DOUBLE_EQ(b->pivotX(), 25);  // the red bar's place, not the green square's
    // Without this the next request would get the red picture again.
    TexturePack::deleteTexturePack("Screen", "picture");
    auto c = Assets::convertToImage(green, "Screen", "picture");
    // The pivot is the margin minus the art's left edge. The red bar starts at -20, giving 5 + 20
    // = 25; the green square starts at 10, giving 5 - 10 = -5.
    EXPECT_DOUBLE_EQ(c->pivotX(), -5);
    EXPECT_DOUBLE_EQ(c->pivotY(), 0);
    EXPECT_EQ(shownPixel(*c->texture(), 20, 20), 0xff00ff00u);
}

TEST_F(AssetsOnClips, AnImageStandsWhereTheClipWould) {
    DrawnClip red = DrawnClip::make("RedSquareMC");
    auto image = Assets::convertToImage(red, "Screen", "bar");
    EXPECT_EQ(image->name(), "Screen_bar");
    EXPECT_FALSE(image->touchable());
    // The 40 × 20 bar round the registration point, with 5 of room on every side.
    EXPECT_DOUBLE_EQ(image->width(), 50);
    EXPECT_DOUBLE_EQ(image->height(), 30);
    image->setPosition(400, 300);
    // The registration point lands on the given position: 400 - 25 = 375, and 300 - 15 = 285 on
    // the next line.
    EXPECT_DOUBLE_EQ(image->bounds().x, 375);
    EXPECT_DOUBLE_EQ(image->bounds().y, 285);
    EXPECT_EQ(shownPixel(*image->texture(), 25, 15), 0xffff0000u);
    // This pixel lies in the margin, so it has to be fully transparent.
    EXPECT_EQ(shownPixel(*image->texture(), 2, 2), 0u);
}

TEST_F(AssetsOnClips, FrameRangesOfTheConverters) {
    DrawnClip bars = DrawnClip::make("TenFramesMC");
    // Clip frames count from 1 and the range includes both ends, so 4, 4 takes one frame. Red
    // rises by 25 a frame, hence 100.
    auto fourth = Assets::convertToImage(bars, "Screen", "fourth", 4, 4);
    EXPECT_EQ(redOf(shownPixel(*fourth->texture(), 25, 15)), 100u);

    auto movie = Assets::convertToMovieClip(bars, "Screen", "all", 1, 10);
    EXPECT_EQ(movie->numFrames(), 10);
    EXPECT_DOUBLE_EQ(movie->fps(), 30);
    EXPECT_FALSE(movie->touchable());
    // The movie's textures count from 0 while clip frames count from 1, so index 9 holds frame 10
    // with red 250.
    for (int f = 0; f < 10; ++f) EXPECT_EQ(redOf(shownPixel(*movie->getFrameTexture(f), 25, 15)), 25u * (f + 1)) << f;

    EXPECT_THROW(Assets::convertToImage(bars, "Screen", "beyond", 11, 11), std::out_of_range);
}

TEST_F(AssetsOnClips, AScaledClipGivesAHalfSizePicture) {
    DrawnClip red = DrawnClip::make("RedSquareMC");
    red.setScale(0.5);
    auto image = Assets::convertToImage(red, "Screen", "half");
    // The scale applies to the art and not to the margin: 40 * 0.5 + 10 = 30 wide, 20 * 0.5 + 10 =
    // 20 high, and the pivot is 10 + 5 = 15.
    EXPECT_DOUBLE_EQ(image->width(), 30);
    EXPECT_DOUBLE_EQ(image->height(), 20);
    EXPECT_DOUBLE_EQ(image->pivotX(), 15);
    EXPECT_EQ(shownPixel(*image->texture(), 15, 10), 0xffff0000u);
}

TEST_F(AssetsOnClips, AnEmptySequenceWhileThePoolHoldsPacksDrawsNothing) {
    FakeClip first(Frames{{{0, 0, 10, 10}}});
    Assets::convertToImage(first, "Pool", "a");
    FakeClip other(Frames{{{0, 0, 30, 30}}});
    // With no key given, a pack already stored under this screen name is reused, so the second
    // clip's different size never comes into play.
    auto image = Assets::convertToImage(other, "Pool");
    EXPECT_EQ(other.draws, 0);
    EXPECT_EQ(image->texture()->source(), TexturePack::getTexturePack("Pool", "a")->texture->source());
}

TEST_F(AssetsOnClips, BadArtShowsNothingAndSaysWhich) {
    TraceCapture trace;
    DrawnClip missing = DrawnClip::make("NoSuchMC");
    auto image = Assets::convertToImage(missing, "Screen", "missing");
    EXPECT_TRUE(trace.contains("NoSuchMC"));
    EXPECT_TRUE(AssetManifest::shared().unlisted().count("NoSuchMC"));
    // The empty clip's picture is the bare pad.
    EXPECT_EQ(shownPixel(*image->texture(), 5, 5), 0u);

    FakeClip huge(Frames{{{0, 0, 50000, 50000}}}, "HugeMC");
    auto none = Assets::convertToImage(huge, "Screen", "huge");
    EXPECT_TRUE(trace.contains("HugeMC"));
    // Art too large to draw still yields a named image, so callers need not handle null. No pack
    // is stored under the key, and the movie clip made from the same art has no frames.
    EXPECT_TRUE(none->texture()->isEmpty());
    EXPECT_EQ(none->name(), "Screen_huge");
    EXPECT_EQ(TexturePack::getTexturePack("Screen", "huge"), nullptr);
    EXPECT_EQ(Assets::convertToMovieClip(huge, "Screen", "huge")->numFrames(), 0);
}

TEST_F(AssetsOnClips, ChildrenAndLabelsAreAskedThroughTheManifest) {
    DrawnClip clip = DrawnClip::make("LabelledMC");
    TraceCapture trace;
    EXPECT_TRUE(clip.gotoLabel("up"));
    // The child comes first here, whereas the manifest's own label lookups take it last.
    EXPECT_TRUE(clip.gotoLabel("icon", "sword"));
    EXPECT_TRUE(clip.child("icon").valid());
    EXPECT_TRUE(trace.lines.empty()) << trace.lines.front();
    // Art that has the label, code that asks for it, but a list that lacks it: the list is told.
    EXPECT_TRUE(clip.gotoLabel("icon", "shield"));
    EXPECT_TRUE(clip.gotoLabel("down"));
    const auto& unlisted = AssetManifest::shared().unlisted();
    EXPECT_TRUE(unlisted.count("LabelledMC/icon#shield"));
    EXPECT_TRUE(unlisted.count("LabelledMC#down"));
    // The clip stands on the frame of "down"; jumps inside icon do not move the parent.
    EXPECT_EQ(clip.clip().currentFrame(), 2);
}

TEST_F(AssetsOnClips, ConvertersNeedTheGpuContext) {
    // Making the clip below still works without the context; it is the conversion, which creates a
    // texture, that has to refuse.
    TexturePack::setContextReady(false);
    DrawnClip red = DrawnClip::make("RedSquareMC");
    TraceCapture quiet;
    EXPECT_THROW(Assets::convertToImage(red, "Screen", "early"), TextureContextError);
}

TEST_F(AssetsOnClips, BitmapDataKeepsTheSheet) {
    DrawnClip red = DrawnClip::make("RedSquareMC");
    const auto sheet = Assets::getBitmapData(red, "Screen", "sheet");
    ASSERT_TRUE(sheet);
    // The sheet includes the margin: 40 + 5 + 5 = 50, with the bar's middle at 25, 15.
    EXPECT_EQ(sheet->width, 50);
    EXPECT_EQ(sheet->at(25, 15), 0xffff0000u);
    EXPECT_THROW(Assets::getSound("buttonClick1"), std::out_of_range);
    // Checks the message, which must carry the name that was asked for; that a missing sound
    // throws is asserted just above.
    try {
        Assets::getSound("x");
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Sound not found: x");
    }
}

TEST(PartTextures, TablesOfThePartPictures) {
    struct Case {
        const char* kind;
        int number;
        std::optional<std::string> name;
    };
    // Numbers count from 1. Weapons sit in a folder by type, but number 41 lies directly under
    // weapon. Zero, negative numbers, numbers past the end and unknown kinds give no name.
    const Case cases[] = {
        {"weapon", 1, "weapon/swords/weapon1"},
        {"weapon", 14, "weapon/axes/weapon14"},
        {"weapon", 30, "weapon/clubs/weapon30"},
        {"weapon", 31, "weapon/bows/weapon31"},
        {"weapon", 41, "weapon/weapon41"},
        {"weapon", 42, std::nullopt},
        {"helmet", 7, "helmet/helmet7"},
        {"belt", 25, "belt/belt25"},
        {"hair", 50, "hair/hair50"},
        {"hair", 51, std::nullopt},
        {"facehair", 24, "facehair/facehair24"},
        {"mouth", 15, "mouth/mouth15"},
        {"greaves", 3, "greaves/greaves3"},
        {"shoulderguard", 10, "shoulderguard/shoulderguard10"},
        {"eyes", 0, std::nullopt},
        {"eyes", -1, std::nullopt},
        {"tail", 1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PartTextures::name(c.kind, c.number), c.name) << c.kind << " " << c.number;

    // An unknown table reads as empty. The sizes agree with the limits above: 41 weapons and 50
    // hair pictures, so 42 and 51 have no name.
    const std::pair<const char*, std::size_t> sizes[] = {
        {"weaponTextures", 41}, {"helmetTextures", 25}, {"breastplateTextures", 25}, {"beltTextures", 25},
        {"bootTextures", 10},   {"capeTextures", 10},   {"hairTextures", 50},        {"featuresTextures", 20},
        {"eyesTextures", 13},   {"mouthTextures", 15},  {"facehairTextures", 24},    {"nothingTextures", 0}};
    for (auto [table, n] : sizes) EXPECT_EQ(PartTextures::table(table).size(), n) << table;
    for (std::string_view t : PartTextures::tableNames()) EXPECT_FALSE(PartTextures::table(t).empty()) << t;
}

TEST(AssetsSetUp, FontBindingsAndTheFactory) {
    std::vector<std::string> faces;
    for (const auto& b : Assets::fontBindings()) faces.emplace_back(b.faceName);
    EXPECT_EQ(faces,
              (std::vector<std::string>{"Albertus-Bold50", "Albertus-Medium18", "ZuvadivAvaza34", "ZuvadivAvaza24"}));
    TraceCapture quiet;
    EXPECT_EQ(Assets::setupFonts(), 4);

    // Stands in for the real factory and writes down which skeleton data it is told to load; the
    // list belongs to the test.
    struct Recording : SkeletonFactory {
        std::vector<std::string>* files;
        explicit Recording(std::vector<std::string>* f) : files(f) {}
        void addSkeletonData(std::string_view name, const std::filesystem::path&) override {
            files->emplace_back(name);
        }
        std::shared_ptr<Armature> buildArmature(std::string_view) override { return nullptr; }
        std::shared_ptr<Image> getTextureDisplay(std::string_view) override { return nullptr; }
    };
    std::vector<std::string> files;
    Assets::setFactoryMaker([&] { return std::make_unique<Recording>(&files); });
    Assets::setupFactories();
    // A second setup must load nothing again: the list below holds five names, not ten.
    Assets::setupFactories();
    EXPECT_NE(Assets::characterFactory(), nullptr);
    EXPECT_EQ(files, (std::vector<std::string>{"characterTexture", "horseTexture", "skeletonHorseTexture",
                                               "unicornHorseTexture", "nightmareHorseTexture"}));
    // The maker refers to the local list, so it has to be removed before the test ends.
    Assets::setFactoryMaker(nullptr);
}

}  // namespace
}  // namespace gld
