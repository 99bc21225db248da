#include <gtest/gtest.h>

#include "game/toolkit/GameBackground.h"

namespace gld {
namespace {

// Two tiles of 1000 units placed edge to edge, as the strip lays them out.
std::shared_ptr<GameBackground> strip(double ax, double bx) {
    auto s = GameBackground::create(true, "testPool");
    s->build();
    s->first()->setLayerWidth(1000);
    s->second()->setLayerWidth(1000);
    s->first()->setX(ax);
    s->second()->setX(bx);
    return s;
}

TEST(GameBackground, BuildsTwoNamedTilesWithTheScrollSpeed) {
    auto s = GameBackground::create(false, "testPool");
    s->build();
    EXPECT_EQ(s->name(), "fgLayer");
    EXPECT_EQ(s->first()->name(), "fgLayer1");
    EXPECT_EQ(s->second()->bgType(), "fence");
    EXPECT_EQ(s->first()->parallax(), 10);
    EXPECT_EQ(s->second()->x(), s->first()->x() + s->first()->layerWidth());
}

TEST(GameBackground, ScrollStepsAndJumps) {
    struct Case {
        double ax, bx;
        double wantA, wantB;
    };
    const Case cases[] = {
        {0, 1000, -10, 990},      // plain step
        {-990, 10, 0, 0},         // A's end at 0 after the step: not yet past the edge
        {-995, 5, 995, -5},       // A's end passes the edge: it jumps behind B in the same step
        {1005, -995, 995, 1995},  // B passes: it goes behind A
    };
    for (const auto& c : cases) {
        auto s = strip(c.ax, c.bx);
        s->moveBackgrounds();
        if (c.wantA == 0 && c.wantB == 0) {
            EXPECT_EQ(s->first()->x(), -1000);
            EXPECT_EQ(s->second()->x(), 0);
        } else {
            EXPECT_EQ(s->first()->x(), c.wantA) << c.ax;
            EXPECT_EQ(s->second()->x(), c.wantB) << c.ax;
        }
    }
}

TEST(GameBackground, LongScrollNeverLeavesAGap) {
    auto s = strip(0, 1000);
    s->xSpeed = 99;  // stored only
    for (int i = 0; i < 1000; ++i) {
        s->moveBackgrounds();
        const double l = std::min(s->first()->x(), s->second()->x());
        const double r = std::max(s->first()->x(), s->second()->x());
        ASSERT_EQ(r - l, 1000) << i;
        ASSERT_LE(l, 0) << i;
        ASSERT_GE(r + 1000, 800) << i;
    }
}

}  // namespace
}  // namespace gld
