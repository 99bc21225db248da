// The archery land as numbers: where the fort, the apple and the props go, over many seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/contests/WildernessPlan.h"
#include "platform/base/Random.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

using WildernessPlanTest = testsupport::GameLoopTest;

TEST_F(WildernessPlanTest, TheLandKeepsItsShapeOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // Seeding inside the loop makes each land depend on its seed alone, so a failing one can
        // be built again.
        Random::seedAll(seed);
        const WildernessPlan p = WildernessPlan::generate();
        ASSERT_EQ(p.surface.size(), 100u);
        // The fort and the apple never share a vertex or stand on neighbouring ones.
        EXPECT_GE(std::abs(p.castleIndex - p.targetIndex), 2) << seed;
        EXPECT_GE(p.castleIndex, 10);
        EXPECT_LE(p.castleIndex, 90);
        EXPECT_GE(p.targetIndex, 3);
        EXPECT_LE(p.targetIndex, 97);
        EXPECT_GE(p.groundItems, 8);
        EXPECT_LE(p.groundItems, 16);
        // The fort and the apple's post take up two of the ground items; the rest are props.
        EXPECT_EQ(static_cast<int>(p.props.size()), p.groundItems - 2);
        for (int i = 0; i < 100; ++i) {
            const double base = WildernessPlan::baseHeight(i / 99.0);
            EXPECT_GE(p.surface[i].y, base);
            EXPECT_LT(p.surface[i].y, base + 40);
            // A hundred points span 4000 units with the first at 0 and the last at 4000, hence the
            // division by 99 and a step of about 40.4.
            EXPECT_NEAR(p.surface[i].x, i / 99.0 * 4000, 1e-9);
            EXPECT_GE(p.grassThickness[i], 2);
            EXPECT_LT(p.grassThickness[i], 6);
        }
        EXPECT_EQ(p.castlePoint, p.surface[p.castleIndex]);
        EXPECT_EQ(p.appleTargetBase, p.surface[p.targetIndex]);
        EXPECT_DOUBLE_EQ(p.targetPoint.y, p.appleTargetBase.y - 100) << "the apple is 100 above its post";
        EXPECT_DOUBLE_EQ(p.heroPoint.y, p.castlePoint.y - 98);
        EXPECT_EQ(p.mirrorTarget, p.targetPoint.x > p.heroPoint.x);
        for (const WildernessProp& prop : p.props) {
            EXPECT_GE(prop.frame, 3);
            EXPECT_LE(prop.frame, 5);
            EXPECT_GE(prop.rotationDegrees, -10);
            EXPECT_LE(prop.rotationDegrees, 10);
            EXPECT_GE(prop.scale, 1);
            EXPECT_LT(prop.scale, 1.5);
            // A prop that falls on the fort's or the apple's vertex stays in the list but is
            // marked as not placed, which keeps the count above exact.
            EXPECT_EQ(prop.placed, prop.vertex != p.castleIndex && prop.vertex != p.targetIndex);
        }
    }
}

TEST_F(WildernessPlanTest, TheRedrawOfTheAppleAndTheArchersSides) {
    Random& r = Random::rules();
    // The fort takes vertex 40. The apple's first draw, 41, is a neighbour, and so is the redrawn
    // 39, so it draws again and keeps 97.
    r.queueDraw(10, 90, 40);
    r.queueDraw(3, 95, 41);
    r.queueDraw(3, 97, 39);
    r.queueDraw(3, 97, 97);
    const WildernessPlan p = WildernessPlan::generate();
    EXPECT_EQ(p.targetIndex, 97) << "neighbours are redrawn from the wider range";
    EXPECT_GT(p.heroPoint.x, p.villainPoint.x) << "the player stands on the apple's side";
    EXPECT_DOUBLE_EQ(p.heroPoint.x, p.castlePoint.x + 40) << "the apple to the right: 40 either side";
    Point hero, villain;
    // The apple is to the left this time, so the sides swap and the offsets are 38, not 40: 1000 -
    // 38 = 962 and 1000 + 38 = 1038. Both archers stand 98 above the fort's point, 300 - 98 = 202.
    WildernessPlan::placeArchers({1000, 300}, 500, hero, villain);
    EXPECT_EQ(hero, (Point{962, 202}));
    EXPECT_EQ(villain, (Point{1038, 202}));
    const double shape[][2] = {{0, 280}, {0.42, 440}, {0.79, 241}, {1, 422}};
    for (const auto& s : shape) EXPECT_NEAR(WildernessPlan::baseHeight(s[0]), s[1], 2) << s[0];
}

}  // namespace
}  // namespace gld
