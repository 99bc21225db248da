#include "support/TraceCapture.h"
#include <gtest/gtest.h>

#include <memory>

#include "game/core/GlobalVars.h"
#include "game/toolkit/BgLayer.h"
#include "game/toolkit/GameBackground.h"
#include "game/toolkit/TexturePack.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

class BackgroundBuild : public ::testing::Test {
protected:
    void SetUp() override {
        TexturePack::deleteAllTexturePacks();
        TexturePack::setContextReady(true);
        stage = Stage::create();
    }
    void TearDown() override {
        TexturePack::deleteAllTexturePacks();
        TexturePack::setContextReady(false);
    }
    std::shared_ptr<Stage> stage;
};

// Each strip, once on the stage: two tiles of its kind drawn from one registered picture, the
// first at the visible screen's left edge, the second edge to edge after it, each picture at its
// kind's height and wide enough that a 16:9 window never sees a gap.
TEST_F(BackgroundBuild, StripsLayTwoTilesOfOnePictureEdgeToEdge) {
    struct Case {
        bool isBackground;
        const char* kind;
        const char* name;
        double y;
    };
    const Case cases[] = {{true, "green", "bgLayer", GlobalVars::stageH - 150.0}, {false, "fence", "fgLayer", 400}};
    stage->setVisibleArea(-133, 0, 1066, 600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto strip = GameBackground::create(c.isBackground, "JoustMenu");
        stage->addChild(strip);
        EXPECT_EQ(strip->name(), c.name);
        ASSERT_EQ(strip->numChildren(), 2);
        const auto& a = strip->first();
        const auto& b = strip->second();
        EXPECT_EQ(a->name(), std::string(c.name) + "1");
        EXPECT_EQ(b->name(), std::string(c.name) + "2");
        for (const auto& tile : {a, b}) {
            EXPECT_EQ(tile->bgType(), c.kind);
            EXPECT_EQ(tile->parallax(), GameBackground::kScrollSpeed);
            ASSERT_NE(tile->bgImage(), nullptr);
            EXPECT_EQ(tile->bgImage()->y(), c.y);
            // The picture less the 5-unit margin on each side.
            EXPECT_EQ(tile->layerWidth(), static_cast<int>(tile->width()) - 10);
            EXPECT_GE(tile->layerWidth(), 1066 + GameBackground::kScrollSpeed);
        }
        auto pack = TexturePack::getTexturePack("JoustMenu", std::string("bgImage") + c.kind);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(a->layerWidth(), static_cast<int>(pack->source_width));
        EXPECT_EQ(a->bgImage()->texture(), b->bgImage()->texture());  // the second is served, not drawn
        EXPECT_EQ(a->x(), -133);
        EXPECT_EQ(b->x(), a->x() + a->layerWidth());

        // Scrolling for longer than a tile keeps the strip over the visible screen.
        for (int i = 0; i < 400; ++i) {
            strip->moveBackgrounds();
            const double left = std::min(a->x(), b->x());
            ASSERT_LE(left, -133) << i;
            ASSERT_GE(left + a->layerWidth() + b->layerWidth(), -133 + 1066) << i;
        }
    }
    EXPECT_EQ(TexturePack::registeredCount(), 2u);
}

TEST_F(BackgroundBuild, ATileIsBuiltOnceAndAnUnknownKindDrawsNothing) {
    auto tile = BgLayer::create("fence", "JoustMenu");
    stage->addChild(tile);
    const auto image = tile->bgImage();
    tile->removeFromParent();
    stage->addChild(tile);  // the second arrival draws nothing new
    EXPECT_EQ(tile->bgImage(), image);
    EXPECT_EQ(tile->numChildren(), 1);

    TraceCapture trace;
    auto odd = BgLayer::create("water", "JoustMenu");
    stage->addChild(odd);
    EXPECT_TRUE(trace.saw("water"));
    EXPECT_EQ(odd->bgImage(), nullptr);
    EXPECT_EQ(odd->numChildren(), 0);
    EXPECT_EQ(odd->layerWidth(), 0);
}

}  // namespace
}  // namespace gld
