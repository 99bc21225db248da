/*
 * Puts real Sky objects on a stage and checks the picture they produce: its pixels, its size and
 * place, its replacement on a redraw and its release. The hour and weather come from tomeOfTime's
 * globals, so a test that depends on them sets them before it creates the sky. Pictures are then
 * found in the TexturePack registry under the sky's section name and the key "sky". The weather
 * outlet set up here counts sounds, which shows whether a sky has started its weather.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/GlobalVars.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/Sky.h"
#include "game/toolkit/SpriteSequence.h"
#include "game/toolkit/TexturePack.h"
#include "game/tomes/tomeOfTime.h"
#include "platform/base/Random.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"

#include "support/CountingWeather.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class SkyDrawing : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        // Without a ready context a sky shows no picture, as the last test checks, so the other
        // tests need this.
        TexturePack::setContextReady(true);
        tomeOfTime::useWeatherOutlet(std::make_shared<testsupport::CountingWeather>(&sounds, nullptr));
        GlobalVars::currentMenuName = "TownMenu";
        // A fixed seed makes the random frame choices the same on each run.
        Random::seedAll(5);
        stage = Stage::create();
    }
    // The pixels of the picture registered under the sky's key.
    static Bitmap registeredPicture(const std::string& section) {
        auto pack = TexturePack::getTexturePack(section, "sky");
        // With nothing registered the result is an empty bitmap, for which brightness() gives 0.
        if (!pack) return {};
        auto tex = pack->getTextures().at(0);
        // A SubTexture is only a region of a larger source, so its offset must be added when
        // reading; any other texture is read from (0, 0) over its full size.
        const auto* sub = dynamic_cast<const SubTexture*>(tex.get());
        const Rectangle r = sub ? sub->region() : Rectangle{0, 0, tex->width(), tex->height()};
        Bitmap out(static_cast<int>(r.width), static_cast<int>(r.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.set(x, y, tex->source()->bitmap().at(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
        return out;
    }
    // Mean of r + g + b over a grid of the picture's pixels.
    static double brightness(const Bitmap& b) {
        // The scale runs from 0 for black to 765 (3 × 255) for white. Taking every seventh pixel
        // each way is enough for a mean.
        double sum = 0;
        int n = 0;
        for (int y = 0; y < b.height; y += 7)
            for (int x = 0; x < b.width; x += 7) {
                const std::uint32_t p = b.at(x, y);
                sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
                ++n;
            }
        // An empty bitmap has no samples, and this avoids dividing by zero.
        return n ? sum / n : 0;
    }
    int imagesOn(const Sky& sky) const {
        int n = 0;
        for (const auto& c : sky.children())
            if (std::dynamic_pointer_cast<Image>(c)) ++n;
        return n;
    }

    std::shared_ptr<Stage> stage;
    int sounds = 0;
};

// The picture is the sky clip at exactly the frames chosen: its hour, background, clouds, sun or
// moon and the moon's phase, rasterised as the asset hub does.
TEST_F(SkyDrawing, ThePictureIsTheClipAtTheChosenFrames) {
    for (int hour : {3, 22}) {
        SCOPED_TRACE("hour " + std::to_string(hour));
        // Both hours use the same section, so the registry is emptied first; the picture read
        // below must come from this pass.
        TexturePack::deleteAllTexturePacks();
        tomeOfTime::currentHour = hour;
        tomeOfTime::currentWeather = 13;
        // With no flag set, nothing overrides the hour. The 30 only feeds the moon's phase.
        auto sky = Sky::create("TownMenu", false, [] {
            return std::optional<Sky::Player>(Sky::Player{false, false, false, 30});
        });
        stage->addChild(sky);
        // Some frames are picked at random, so the expected picture is built from the frames this
        // sky really used; choosing again could give others.
        const Sky::Frames f = sky->lastFrames();
        ASSERT_EQ(f.hour, hour);
        ASSERT_EQ(f.clouds, 13);

        DrawnClip mc = DrawnClip::make("SkyMC");
        mc.gotoAndStop(f.hour);
        mc.child("skyBG").gotoAndStop(f.background);
        mc.child("cloudPattern").gotoAndStop(f.clouds);
        mc.child("sunAndMoon").gotoAndStop(f.sunAndMoon);
        // Zero means the sun is up, and then there is no moon clip to set.
        if (f.moon > 0) mc.child("sunAndMoon/moon").gotoAndStop(f.moon);
        // The same first and last frame gives a sequence of one picture, read below as
        // sprites.at(0).
        SpriteSequence want = SpriteSequence::create(mc, nullptr, f.hour, f.hour);
        const Bitmap got = registeredPicture("TownMenu");
        // Sizes must agree before the loop, which reads both bitmaps at the same coordinates.
        ASSERT_EQ(got.width, want.cell_width);
        ASSERT_EQ(got.height, want.cell_height);
        // Counting the differences reports a wrong picture as one failure instead of thousands.
        int differ = 0;
        for (int y = 0; y < got.height; y += 3)
            for (int x = 0; x < got.width; x += 3)
                if (got.at(x, y) != want.sprites.at(0).at(x, y)) ++differ;
        EXPECT_EQ(differ, 0);
        sky->killMe();
    }
}

TEST_F(SkyDrawing, NightIsDarkerThanDay) {
    double lit[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        tomeOfTime::currentHour = i == 0 ? 12 : 23;
        tomeOfTime::currentWeather = 1;
        // Separate sections, S0 and S1, keep the two pictures under different keys.
        auto sky = Sky::create("S" + std::to_string(i), false);
        stage->addChild(sky);
        lit[i] = brightness(registeredPicture("S" + std::to_string(i)));
    }
    // A missing day picture would count as 0 and fail here too.
    EXPECT_GT(lit[0], lit[1] * 1.5);
}

TEST_F(SkyDrawing, ThePictureCoversTheVisibleScreenOpaquely) {
    stage->setVisibleArea(-120, 0, 1040, 600);  // a wide window
    tomeOfTime::currentHour = 9;
    auto sky = Sky::create("TownMenu", false);
    stage->addChild(sky);
    ASSERT_EQ(imagesOn(*sky), 1);
    const auto& image = sky->skyImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->blendMode(), BlendModes::byName("none"));
    // That is 1092 wide. Starting at -122, the image ends at 970, so it overlaps the visible range
    // -120..920 on both sides.
    EXPECT_NEAR(image->width(), 1040 * 1.05, 0.01);
    // Equal scales keep the picture from being stretched out of shape.
    EXPECT_DOUBLE_EQ(image->scaleX(), image->scaleY());
    EXPECT_EQ(image->x(), -122);
    EXPECT_EQ(image->y(), 0);
    EXPECT_FALSE(sky->touchable());
    EXPECT_EQ(sky->hitTest(Point{400, 300}), nullptr);
    EXPECT_EQ(sounds, 0);  // not animated: the weather is left alone
}

TEST_F(SkyDrawing, RedrawingReplacesThePictureAndRestartsTheWeather) {
    tomeOfTime::currentHour = 10;
    tomeOfTime::currentWeather = 3;
    // The second argument is left out here, which gives an animated sky, so sounds are expected,
    // unlike in the tests that pass false.
    auto sky = Sky::create("FishingMenu");
    stage->addChild(sky);
    const auto firstImage = sky->skyImage();
    // Holding the old pack keeps its address in use, so the comparison below cannot be fooled by a
    // new pack placed at the same address.
    const auto firstPack = TexturePack::getTexturePack("FishingMenu", "sky");
    ASSERT_NE(firstPack, nullptr);
    const int soundsAfterFirst = sounds;
    EXPECT_GT(soundsAfterFirst, 0);

    tomeOfTime::currentHour = 21;
    sky->updateSky();
    EXPECT_EQ(imagesOn(*sky), 1);
    EXPECT_NE(sky->skyImage(), firstImage);
    EXPECT_EQ(firstImage->parent(), nullptr);
    EXPECT_TRUE(firstImage->isDisposed());
    const auto secondPack = TexturePack::getTexturePack("FishingMenu", "sky");
    EXPECT_NE(secondPack, firstPack);  // drawn afresh, not served from the old key
    // The old pack must have left the registry even though this test still holds it.
    EXPECT_EQ(TexturePack::registeredCount(), 1u);
    EXPECT_EQ(sky->lastFrames().hour, 21);
    EXPECT_GT(sounds, soundsAfterFirst);
}

TEST_F(SkyDrawing, RemoveAssetsAndKillMeFreeTheKey) {
    // The two skies have different sections, so each release can be shown to free its own key and
    // leave the other alone.
    auto a = Sky::create("TownMenu", false);
    auto b = Sky::create("Other", false);
    stage->addChild(a);
    stage->addChild(b);
    a->removeAssets();
    EXPECT_EQ(TexturePack::getTexturePack("TownMenu", "sky"), nullptr);
    EXPECT_NE(TexturePack::getTexturePack("Other", "sky"), nullptr);
    EXPECT_EQ(a->parent(), stage.get());  // the picture shown stays until the sky goes

    b->killMe();
    EXPECT_EQ(TexturePack::getTexturePack("Other", "sky"), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_TRUE(b->isDisposed());
    // Added again, a killed sky draws nothing more.
    stage->addChild(b);
    EXPECT_EQ(TexturePack::getTexturePack("Other", "sky"), nullptr);
}

TEST_F(SkyDrawing, WithoutAGpuContextNoPictureIsShown) {
    TexturePack::setContextReady(false);
    auto sky = Sky::create("TownMenu", false);
    stage->addChild(sky);
    EXPECT_EQ(sky->skyImage(), nullptr);
    EXPECT_EQ(sky->numChildren(), 0);
}

}  // namespace
}  // namespace gld
