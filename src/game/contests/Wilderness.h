#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/contests/WildernessPlan.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace gld {

class Polygon;
class Stroke;
class Texture;

// The land of the archery duel: a 4,000-unit stretch of hills made once per duel, the ground a
// rock-textured polygon under a grass-textured line, with the apple target, the small fort the
// archers stand at and 6 to 14 props. The duel scrolls it sideways as its camera, puts the
// archers, arrows and distance texts into it, and asks whether an arrow has reached the grass.
//
// Back to front when built: the props (the last made at the very back), the fort, the ground
// (tiles: landFill, then landStroke) and the apple target.
class Wilderness : public Sprite {
public:
    static constexpr std::string_view kPool = "archeryMenu";
    static constexpr int kRockSide = 1024;
    static constexpr int kGrassSide = 512;
    static constexpr double kCollisionLift = 150;

    Wilderness();
    ~Wilderness() override;

    // Whether the point, lifted by 150 units, lies on the grass line.
    bool getCollision(const Point& pos) const;
    // Frees the rock and grass textures.
    void removeAssets();
    // removeAssets, then every child (whatever the duel put in too) and the layer itself go.
    void killMe();

    Point villainPoint, heroPoint, targetPoint, castlePoint;
    std::shared_ptr<Sprite> tiles;
    std::shared_ptr<Texture> rockTexture, grassTexture;
    std::shared_ptr<Polygon> landFill;
    std::shared_ptr<Stroke> landStroke;
    double landWidth = WildernessPlan::kWidth;
    double landHeight = WildernessPlan::kHeight;
    // By vertex index; the fort's and the apple's vertices hold nothing.
    std::vector<std::optional<double>> xPlaceArray, yPlaceArray;
    // What the land was made from.
    const WildernessPlan& plan() const { return plan_; }

    std::string className() const override { return "Wilderness"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void createMap();
    void addgroundItems();

    WildernessPlan plan_;
    bool killed_ = false;
};

}  // namespace gld
