/*
 * Checks how an 800 x 600 stage is fitted into a window. Rows of a table give a window in pixels
 * with the expected scale, pixel offsets and visible stage area, and the accessors and the
 * pixel-to-stage conversion are compared against them. A second test covers windows without a
 * usable size and resizing a default-built mapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/StageMapping.h"

namespace gld {
namespace {

// The scale is the smaller of w/800 and h/600, and spare pixels on the other axis are split
// evenly. For 1920 x 1080 that is min(2.4, 1.8) = 1.8: the stage takes 1440 pixels, 240 remain on
// either side, and the visible area starts at -240 / 1.8 = -133.333.
TEST(StageMapping, FitsAndCentresTheStageInAnyWindow) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;        // pixels
        float left, top, visibleW, visibleH;  // stage units
    } cases[] = {
        {800, 600, 1, 0, 0, 0, 0, 800, 600},
        {1920, 1080, 1.8f, 240, 0, -133.333f, 0, 1066.667f, 600},
        {1024, 768, 1.28f, 0, 0, 0, 0, 800, 600},
        {2560, 1080, 1.8f, 560, 0, -311.111f, 0, 1422.222f, 600},
        {600, 800, 0.75f, 0, 175, 0, -233.333f, 800, 1066.667f},
        {400, 300, 0.5f, 0, 0, 0, 0, 800, 600},
        {1366, 768, 1.28f, 171, 0, -133.594f, 0, 1067.188f, 600},
        {801, 600, 1, 0.5f, 0, -0.5f, 0, 801, 600},
    };
    for (const Case& c : cases) {
        const StageMapping m(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        EXPECT_NEAR(m.scale(), c.scale, 1e-4);
        EXPECT_NEAR(m.view().offsetX, c.offsetX, 1e-3);
        EXPECT_NEAR(m.view().offsetY, c.offsetY, 1e-3);
        EXPECT_NEAR(m.visibleLeft(), c.left, 1e-2);
        EXPECT_NEAR(m.visibleTop(), c.top, 1e-2);
        EXPECT_NEAR(m.visibleWidth(), c.visibleW, 1e-2);
        EXPECT_NEAR(m.visibleHeight(), c.visibleH, 1e-2);
        EXPECT_NEAR(m.visibleRight(), c.left + c.visibleW, 1e-2);
        EXPECT_NEAR(m.stageOffsetX(), -c.left, 1e-2);
        EXPECT_NEAR(m.stageOffsetY(), -c.top, 1e-2);
        // The window's corners and centre, back in stage units.
        EXPECT_NEAR(m.toStageX(0), c.left, 1e-2);
        EXPECT_NEAR(m.toStageY(static_cast<float>(c.h)), c.top + c.visibleH, 1e-2);
        EXPECT_NEAR(m.toStageX(c.w / 2.f), 400, 1e-2);
        EXPECT_NEAR(m.toStageY(c.h / 2.f), 300, 1e-2);
        // Stage → pixels → stage is the identity.
        const float px = 123.f * m.view().scale + m.view().offsetX;
        // At 1920 x 1080, 123 goes to 123 * 1.8 + 240 = 461.4 and comes back as (461.4 - 240) /
        // 1.8.
        EXPECT_NEAR(m.toStageX(px), 123.f, 1e-3);
    }
}

TEST(StageMapping, DegenerateWindowsStayFinite) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 600}, std::pair{800, 0}}) {
        StageMapping m(w, h);
        // Going back to stage units undoes the scale, which a scale of zero would make impossible.
        EXPECT_GT(m.scale(), 0);
        EXPECT_TRUE(std::isfinite(m.visibleLeft()));
        EXPECT_TRUE(std::isfinite(m.toStageX(10)));
    }
    StageMapping m;
    m.resize(1920, 1080);
    EXPECT_NEAR(m.scale(), 1.8f, 1e-5);
    EXPECT_EQ(m.pixelWidth(), 1920);
}

}  // namespace
}  // namespace gld
