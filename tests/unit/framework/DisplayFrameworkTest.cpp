/*
 * Starts a display framework through a Skellow root and checks the statistics box, the display
 * profile and the embedded assets. SetUp puts a Sprite on the fixture's stage and initialises a
 * Skellow on it, and the first two tests then start the framework with the root factory from
 * countingRoot. Frames come from the fixture's loop, and the application root counts those it
 * hears in rootFrames. Drawing is judged by pixels: the stage is rendered in software and
 * brightness sums the colour channels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "FrameworkFixture.h"
#include "framework/GenericPreloader.h"
#include "framework/Skellow.h"
#include "framework/SkellowLibrary.h"
#include "framework/StatsDisplay.h"
#include "framework/XMLLoader.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"

namespace gld {
namespace {

class DisplayFrameworkTest : public FrameworkFixture {
protected:
    void SetUp() override {
        // The base comes first: it resets the shared state and creates the stage that the next
        // lines add to.
        FrameworkFixture::SetUp();
        root = std::make_shared<Sprite>();
        stage->addChild(root);
        skellow = std::make_shared<Skellow>(XMLLoader::parse("<data/>"));
        ASSERT_TRUE(skellow->init(root, [] {}));
    }
    // A root object of the application's own that counts the display frames it hears.
    Skellow::RootFactory countingRoot() {
        // Both lambdas hold the fixture by pointer, so the root must hear no frames once the test
        // object is gone.
        return [this] {
            auto r = std::make_shared<Quad>(800, 600, 0x2a50b0);
            r->addEventListener(Event::ENTER_FRAME, [this](Event&) { ++rootFrames; });
            return r;
        };
    }
    // Alpha is ignored and the sum runs from 0 to 765. The root colour 0x2a50b0 gives 42 + 80 +
    // 176 = 298, so a corner darker than half of it must stay below 149.
    static int brightness(std::uint32_t argb) {
        return static_cast<int>(((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff));
    }

    std::shared_ptr<Sprite> root;
    std::shared_ptr<Skellow> skellow;
    int rootFrames = 0;
};

TEST_F(DisplayFrameworkTest, StatisticsShowFramesASecondAndMemoryInTheTopLeftCornerOverEverything) {
    auto display = skellow->startDisplayFramework(countingRoot(), false, true, false, "standard");
    ASSERT_TRUE(display);
    EXPECT_EQ(skellow->profile(), "standard");
    const std::shared_ptr<StatsDisplay> stats = skellow->statsDisplay();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->parent(), &display->overlay());  // above the application's root
    EXPECT_EQ(stats->x(), 0);
    EXPECT_EQ(stats->y(), 0);
    frames(90);
    EXPECT_EQ(rootFrames, 90);  // the started framework hears every frame of the root container
    EXPECT_NEAR(stats->fps(), 60, 0.5);
    EXPECT_GT(stats->memoryMb(), 1);
    // rfind from position 0 can only match at the very start, so this is a prefix check; the
    // memory figure after it varies from run to run.
    EXPECT_EQ(stats->text().rfind("FPS: 60\nMEM: ", 0), 0u) << stats->text();

    auto renderer = SoftwareRenderer::create(800, 600);
    renderer->beginFrame(0xff000000u);
    display->render(*renderer);
    renderer->endFrame();
    const Bitmap shot = renderer->snapshot();
    // The picture is written only when the environment variable is set, and no check depends on
    // it.
    if (const char* out = std::getenv("GLD_FRAMEWORK_STATS_PNG")) savePng(shot, out);
    // The box darkens the corner of the blue root; the rest of the stage shows the root alone.
    EXPECT_LT(brightness(shot.at(2, 28)), brightness(shot.at(400, 300)) / 2);
    EXPECT_EQ(shot.at(400, 300) & 0xffffffu, 0x2a50b0u);
    // A pixel counts above 600 of 765, which the blue root with its 298 can't reach.
    int lit = 0;  // the figures, in white
    for (int y = 0; y < static_cast<int>(StatsDisplay::kHeight); ++y)
        for (int x = 0; x < static_cast<int>(StatsDisplay::kWidth); ++x) lit += brightness(shot.at(x, y)) > 600;
    EXPECT_GT(lit, 20);
}

TEST_F(DisplayFrameworkTest, WithoutStatisticsNothingCoversTheStageAndAnUnknownProfileFallsBack) {
    auto display = skellow->startDisplayFramework(countingRoot(), false, false, false, "ultraDeluxe");
    ASSERT_TRUE(display);
    EXPECT_FALSE(skellow->statsDisplay());
    EXPECT_EQ(display->overlay().numChildren(), 0);
    EXPECT_EQ(skellow->profile(), Skellow::kDefaultProfile);
    EXPECT_TRUE(traces.saw("unknown display profile 'ultraDeluxe'"));
    // A second start on the same Skellow, with the remaining arguments left to their defaults,
    // also shows no statistics.
    EXPECT_EQ(skellow->startDisplayFramework(countingRoot())->overlay().numChildren(), 0);
    EXPECT_EQ(skellow->profile(), "baselineConstrained");
}

TEST_F(DisplayFrameworkTest, TheRootMakesOneOfEachEmbeddedAssetAndEachOneDraws) {
    // SetUp has already made one Skellow, so the count is compared with its value before the
    // second one.
    const int before = SkellowLibrary::timesMade();
    auto another = std::make_shared<Skellow>();
    EXPECT_EQ(SkellowLibrary::timesMade(), before + 1);

    EXPECT_GT(SkellowLibrary::button().bounds().width, 100);
    EXPECT_GT(SkellowLibrary::loadingIcon().bounds().width, 20);
    using Shade = SkellowLibrary::Shade;
    for (auto logo : {&SkellowLibrary::frameworkLogo, &SkellowLibrary::displayFrameworkLogo}) {
        const Bitmap light = logo(Shade::Light), dark = logo(Shade::Dark);
        ASSERT_EQ(light.width, SkellowLibrary::kLogoWidth);
        ASSERT_EQ(light.height, SkellowLibrary::kLogoHeight);
        int lightInk = 0, darkInk = 0;
        // Each comparison adds 0 or 1. Only fully opaque pixels count, so half-transparent edges
        // are left out of both sums.
        for (std::uint32_t p : light.pixels) lightInk += (p >> 24) == 0xff && brightness(p) > 700;
        for (std::uint32_t p : dark.pixels) darkInk += (p >> 24) == 0xff && brightness(p) < 120;
        EXPECT_GT(lightInk, 500);  // white on nothing, for dark backgrounds
        EXPECT_GT(darkInk, 500);   // and the other way round
    }
    EXPECT_EQ(SkellowLibrary::arialRounded(), GenericPreloader::kFaceName);
}

}  // namespace
}  // namespace gld
