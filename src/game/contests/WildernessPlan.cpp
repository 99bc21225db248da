/*
 * Builds the archery land as plain numbers, with no drawing: generate picks the fort and target
 * vertices, walks the surface once to fix their points, then places target, archers and props.
 * Smaller y is higher on the screen. The steps depend on order, since the archers need both points
 * and the mirroring needs the hero.
 */
#include "game/contests/WildernessPlan.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/snippets.h"
#include "platform/base/Random.h"

namespace gld {

double WildernessPlan::baseHeight(double r) {
    const double pi = std::numbers::pi;
    // At r = 0 the bracket is 1 + 0 + 1 = 2, so the height is 600 - 2 * 0.4 * 400 = 280.
    return kHeight - (std::cos(r * pi * 2.34) + std::sin(r * pi * 1.12) + 1) * 0.4 * kMountain;
}

// The hero takes the side of the fort that faces the apple, the villain the far side.
void WildernessPlan::placeArchers(const Point& fort, double appleX, Point& hero, Point& villain) {
    hero.y = villain.y = fort.y - kArcherAbove;
    if (fort.x > appleX) {
        hero.x = fort.x - 38;
        villain.x = fort.x + 38;
    } else {
        hero.x = fort.x + 40;
        villain.x = fort.x - 40;
    }
}

WildernessPlan WildernessPlan::generate() {
    WildernessPlan p;
    Random& dice = Random::rules();
    p.castleIndex = snippets::randomBetween(10, 90);
    p.targetIndex = snippets::randomBetween(3, 95);
    while (std::abs(p.castleIndex - p.targetIndex) < 2) p.targetIndex = snippets::randomBetween(3, 97);

    p.surface.reserve(kVertices);
    p.grassThickness.reserve(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        const double r = static_cast<double>(i) / (kVertices - 1);
        const double x = r * kWidth;
        const double y = baseHeight(r) + dice.nextDouble() * kSink;
        p.surface.push_back({x, y});
        p.grassThickness.push_back(2 + dice.nextDouble() * 4);
        if (i == p.castleIndex) p.castlePoint = {x, y};
        else if (i == p.targetIndex) p.targetPoint = {x, y};
    }

    p.groundItems = snippets::randomBetween(8, 16);
    for (int i = 0; i < p.groundItems; ++i) {
        if (i == 0) {
            p.appleTargetBase = p.targetPoint;
            p.targetPoint.y -= kAppleAbove;
        } else if (i == 1) {
            placeArchers(p.castlePoint, p.targetPoint.x, p.heroPoint, p.villainPoint);
        } else {
            WildernessProp prop;
            prop.frame = snippets::randomBetween(3, 5);
            prop.rotationDegrees = snippets::randomBetween(-10, 10);
            prop.scale = 1 + dice.nextDouble() * 0.5;
            prop.vertex = i;
            // A prop without a place is still stored, so props holds groundItems - 2 entries.
            prop.placed = i != p.castleIndex && i != p.targetIndex;
            if (prop.placed) {
                const Point& v = p.surface[static_cast<std::size_t>(i)];
                prop.at = {v.x, v.y + kPropSink};
            }
            p.props.push_back(prop);
        }
    }
    p.mirrorTarget = p.appleTargetBase.x > p.heroPoint.x;
    return p;
}

}  // namespace gld
