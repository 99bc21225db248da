// The archery land on the display: its layers, the grass line's hit test and its teardown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/contests/OverlayArcheryPanel.h"
#include "game/contests/Wilderness.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Random.h"
#include "platform/display/Image.h"
#include "platform/display/Polygon.h"
#include "platform/display/Stage.h"
#include "platform/display/Stroke.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class WildernessTest : public testsupport::GameLoopTest {
protected:
    // The context is marked ready after the base set-up and before a test body runs, so the land
    // and the strip built in the tests find it ready.
    void SetUp() override {
        GameLoopTest::SetUp();
        TexturePack::setContextReady(true);
    }
};

TEST_F(WildernessTest, TheLayersStandBackToFrontPropsFortGroundApple) {
    // The number of placed props comes from the land's own plan, so the expected count is worked
    // out for each seed rather than fixed; three seeds give three plans to check.
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        Random::seedAll(seed);
        auto land = std::make_shared<Wilderness>();
        const WildernessPlan& plan = land->plan();
        int placed = 0;
        for (const WildernessProp& p : plan.props) placed += p.placed ? 1 : 0;
        // A mismatch ends the test here, because the look-ups below count back from the last
        // child. Five placed props, for example, give 8 children: props at 0 to 4, heroFort at 5,
        // tiles at 6 and bullseyeTarget at 7.
        ASSERT_EQ(land->numChildren(), placed + 3) << seed;
        const int n = land->numChildren();
        EXPECT_EQ(land->getChildAt(n - 1)->name(), "bullseyeTarget");
        EXPECT_EQ(land->getChildAt(n - 2)->name(), "tiles");
        EXPECT_EQ(land->getChildAt(n - 3)->name(), "heroFort");
        // The prop made last lies at the very back.
        for (int i = 0; i + 3 < n; ++i) {
            const std::string name = land->getChildAt(i)->name();
            EXPECT_EQ(name.rfind("groundItem", 0), 0u) << name;
            if (i > 0) {
                // "groundItem" has ten letters, so substr(10) leaves the number. Numbers must fall
                // from back to front, as in groundItem7 before groundItem4; gaps are fine, since a
                // prop can be left unplaced.
                EXPECT_GT(std::stoi(land->getChildAt(i - 1)->name().substr(10)), std::stoi(name.substr(10)));
            }
        }
        EXPECT_EQ(land->getChildAt(n - 1)->scaleX() < 0, plan.mirrorTarget);
        EXPECT_EQ(land->tiles->getChildAt(0)->name(), "landFill");
        EXPECT_EQ(land->tiles->getChildAt(1)->name(), "landStroke");
        EXPECT_EQ(land->landFill->numVertices(), 102) << "the surface and the two corners under the stage";
        // The slots that the plan gave to the castle and the target are empty, while slot 0 keeps
        // its place.
        EXPECT_FALSE(land->xPlaceArray[static_cast<std::size_t>(plan.castleIndex)].has_value());
        EXPECT_FALSE(land->yPlaceArray[static_cast<std::size_t>(plan.targetIndex)].has_value());
        EXPECT_TRUE(land->xPlaceArray[0].has_value());
        EXPECT_NEAR(land->getBounds(land.get()).width, 4000, 40) << "what the duel's camera is clamped by";
        land->killMe();
    }
}

TEST_F(WildernessTest, AnArrowReachesTheGrass150UnitsBelowTheLine) {
    auto land = std::make_shared<Wilderness>();
    const WildernessPlan& plan = land->plan();
    // A copy of the surface point, so it can still be used after killMe() at the end of the test.
    const Point v = plan.surface[50];
    // The grass is a band centred 150 below the surface line, with y growing downwards. For a
    // thickness of 40, half is 20: offsets 132, 150 and 168 hit, and 171 misses.
    const double half = plan.grassThickness[50] / 2;
    struct Case {
        double dy;
        bool hit;
    };
    const Case cases[] = {{150, true}, {150 + half * 0.9, true}, {150 - half * 0.9, true},
                          {0, false},  {150 + half + 1, false},  {-150, false},
                          {300, false}};
    for (const Case& c : cases) EXPECT_EQ(land->getCollision({v.x, v.y + c.dy}), c.hit) << c.dy;
    land->killMe();
    EXPECT_EQ(land->numChildren(), 0);
    EXPECT_FALSE(land->rockTexture);
    EXPECT_FALSE(land->getCollision({v.x, v.y + 150})) << "a land taken down hits nothing";
}

TEST_F(WildernessTest, TheScoreStripHidesOnArrivalAndRedrawsOnEveryRefresh) {
    auto stage = Stage::create();
    auto strip = std::make_shared<OverlayArcheryPanel>();
    stage->addChild(strip);
    EXPECT_FALSE(strip->visible());
    EXPECT_DOUBLE_EQ(strip->y(), 500);
    strip->updateOverlay("Sir Percival", 3, 10000, "Sir Bob", 3, 12000);
    // Holds the picture of the first refresh, so that the next refresh can be compared with it.
    const auto first = strip->overlayArcheryPanelImage;
    ASSERT_TRUE(first);
    EXPECT_EQ(strip->texts().get("heroClosestArrow").toString(), "Tap/drag your knight to aim and fire!");
    EXPECT_EQ(strip->texts().get("villainClosestArrow").toString(), "Yet to shoot");
    strip->updateOverlay("Sir Percival", 3, 10000, "Sir Bob", 3, 12000);
    EXPECT_NE(strip->overlayArcheryPanelImage, first) << "the same values are drawn afresh";
    // The new picture replaces the old one instead of being stacked on top of it.
    EXPECT_EQ(strip->numChildren(), 1);
    strip->updateOverlay("Sir Percival", 0, 12.3, "Sir Bob", 0, 0.3);
    EXPECT_EQ(strip->texts().get("heroClosestArrow").toString(), "Closest arrow: 12.3m");
    EXPECT_EQ(strip->texts().get("villainClosestArrow").toString(), "Closest arrow: 0.3m");
    EXPECT_EQ(strip->texts().get("heroArrowsLeft").toString(), "0");
    EXPECT_FALSE(strip->visible()) << "a refresh leaves the visibility to the duel";
    strip->killMe();
    // Closing the strip also takes its texture pack out of the pool.
    EXPECT_FALSE(TexturePack::getTexturePack(OverlayArcheryPanel::kPool, OverlayArcheryPanel::kKey));
    stage->dispose();
}

}  // namespace
}  // namespace gld
