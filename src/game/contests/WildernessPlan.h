#pragma once
#include <vector>

#include "platform/display/Point.h"

namespace gld {

// One prop on the hillside: its GroundItemMC frame (3 to 5), turn, scale and the surface vertex
// it stands on (none when that vertex holds the fort or the apple target).
struct WildernessProp {
    int frame = 3;
    double rotationDegrees = 0;
    double scale = 1;
    int vertex = 0;
    bool placed = false;
    Point at;  // its registration point: the vertex, sunk 100 units
};

// The archery land as numbers, drawn in the game's order: the fort's and the apple's vertices,
// the surface with its random sink and grass thickness, then the ground clips. The terrain layer
// draws what this plans.
struct WildernessPlan {
    static constexpr int kVertices = 100;
    static constexpr double kWidth = 4000;
    static constexpr double kHeight = 600;
    static constexpr double kMountain = 400;
    static constexpr double kSink = 40;
    static constexpr double kBottom = 640;
    static constexpr double kAppleAbove = 100;
    static constexpr double kArcherAbove = 98;
    static constexpr double kPropSink = 100;

    int castleIndex = 0;
    int targetIndex = 0;
    std::vector<Point> surface;          // kVertices points, left to right
    std::vector<double> grassThickness;  // one a vertex, 2 to 6
    Point castlePoint, targetPoint;      // targetPoint: the apple, 100 above its target's vertex
    Point appleTargetBase;               // where the apple target stands
    Point heroPoint, villainPoint;
    int groundItems = 0;  // 8 to 16: the apple target, the fort and the props
    std::vector<WildernessProp> props;
    bool mirrorTarget = false;

    // Draws a whole land from the rules' chance.
    static WildernessPlan generate();
    // The surface before its random sink, for a share r of the width (0 to 1).
    static double baseHeight(double r);
    // Where the two archers stand by the fort for an apple point.
    static void placeArchers(const Point& fort, double appleX, Point& hero, Point& villain);
};

}  // namespace gld
