/*
 * Builds the duel's land from one generated WildernessPlan, answers arrow hits against its grass
 * line and takes it down again. The constructor runs createMap first, because addgroundItems needs
 * the plan and the castlePoint it stores, and puts its items around the tiles layer it adds.
 * Artwork that cannot be made is traced and left out, so the land still gets built. Scripts read
 * the resulting points and counts through getField.
 */
#include "game/contests/Wilderness.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipRaster.h"
#include "platform/display/Image.h"
#include "platform/display/Polygon.h"
#include "platform/display/Stroke.h"
#include "platform/display/Texture.h"

namespace gld {
namespace {

// Returns null when the clip cannot be made or drawn. createMap then leaves that shape without a
// texture instead of giving up the land.
std::shared_ptr<Texture> groundTexture(std::string_view clipName, int side) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        return Texture::fromBitmap(ClipRaster::overWhite(clip.clip(), side, side));
    } catch (const std::exception& e) {
        Trace::line(std::string("Wilderness: no ") + std::string(clipName) + " (" + e.what() + ")");
        return nullptr;
    }
}

}  // namespace

Wilderness::Wilderness() {
    setName("wilderness");
    createMap();
    addgroundItems();
}

Wilderness::~Wilderness() = default;

void Wilderness::createMap() {
    rockTexture = groundTexture("RockMC", kRockSide);
    grassTexture = groundTexture("GrassMC", kGrassSide);
    tiles = std::make_shared<Sprite>();
    tiles->setName("tiles");
    addChild(tiles);

    plan_ = WildernessPlan::generate();
    landFill = std::make_shared<Polygon>();
    landFill->setName("landFill");
    landStroke = std::make_shared<Stroke>();
    landStroke->setName("landStroke");
    // Sized to the full vertex count so that an index here is also an index into the plan's
    // surface. The two skipped vertices stay empty, marking those places as taken.
    xPlaceArray.assign(WildernessPlan::kVertices, std::nullopt);
    yPlaceArray.assign(WildernessPlan::kVertices, std::nullopt);
    for (int i = 0; i < WildernessPlan::kVertices; ++i) {
        const Point& v = plan_.surface[static_cast<std::size_t>(i)];
        landFill->addVertex(v.x, v.y);
        landStroke->addVertex(v.x, v.y, plan_.grassThickness[static_cast<std::size_t>(i)]);
        if (i != plan_.castleIndex && i != plan_.targetIndex) {
            xPlaceArray[static_cast<std::size_t>(i)] = v.x;
            yPlaceArray[static_cast<std::size_t>(i)] = v.y;
        }
    }
    // The right corner comes before the left, which closes the outline without crossing itself
    // when the surface runs from left to right. Only the fill gets these corners; the grass line
    // follows the surface alone.
    landFill->addVertex(WildernessPlan::kWidth, WildernessPlan::kBottom);
    landFill->addVertex(0, WildernessPlan::kBottom);
    if (rockTexture) landFill->setTexture(rockTexture);
    if (grassTexture) landStroke->setTexture(grassTexture);
    tiles->addChild(landFill);
    tiles->addChild(landStroke);
    castlePoint = plan_.castlePoint;
}

void Wilderness::addgroundItems() {
    std::shared_ptr<Image> appleTarget;
    for (int i = 0; i < plan_.groundItems; ++i) {
        // The plan's count includes the target and the fort, so props start at i - 2: a count of
        // 10 uses props 0 to 7.
        const int frame = i == 0 ? 1 : i == 1 ? 2 : plan_.props[static_cast<std::size_t>(i - 2)].frame;
        std::shared_ptr<Image> item;
        try {
            DrawnClip clip = DrawnClip::make("GroundItemMC");
            // The asset name uses the frame, so props showing the same frame share it, while the
            // child's name set below uses i and stays unique.
            item = Assets::convertToImage(clip, kPool, "groundItem" + std::to_string(frame), frame, frame);
        } catch (const std::exception& e) {
            Trace::line(std::string("Wilderness: no ground item ") + std::to_string(frame) + " (" + e.what() + ")");
            continue;
        }
        if (i == 0) {
            item->setPosition(plan_.appleTargetBase.x, plan_.appleTargetBase.y);
            item->setName("bullseyeTarget");
            appleTarget = item;
        } else if (i == 1) {
            item->setPosition(castlePoint.x, castlePoint.y);
            item->setName("heroFort");
        } else {
            const WildernessProp& prop = plan_.props[static_cast<std::size_t>(i - 2)];
            if (!prop.placed) continue;  // its vertex holds the fort or the apple target
            item->setRotation(prop.rotationDegrees * std::numbers::pi / 180.0);
            item->setScale(prop.scale);
            item->setName("groundItem" + std::to_string(i));
            item->setPivotY(item->bounds().height * 0.5);
            item->setPosition(prop.at.x, prop.at.y);
        }
        // Inserting at 0 puts each item behind everything added so far, so the hills cover the
        // feet of the props and the fort.
        addChildAt(item, 0);
    }
    targetPoint = plan_.targetPoint;
    heroPoint = plan_.heroPoint;
    villainPoint = plan_.villainPoint;
    // Moved only after the loop, when every other item is in place, so the target ends up in front
    // of the ground. It is null if its artwork failed.
    if (appleTarget) {
        setChildIndex(appleTarget.get(), numChildren() - 1);
        if (plan_.mirrorTarget) appleTarget->setScaleX(-1);
    }
}

// Takes a point in the land's own coordinates, shifts it into those of tiles and then subtracts
// the lift. With tiles at (0, 0), a point at (1000, 700) is tested at (1000, 550). After killMe
// the answer is false.
bool Wilderness::getCollision(const Point& pos) const {
    if (!landStroke || !tiles) return false;
    const Point p{pos.x - tiles->x(), pos.y - tiles->y() - kCollisionLift};
    return landStroke->isOnLine(p);
}

void Wilderness::removeAssets() {
    // The shapes let go of the textures before the members do. The null checks allow this to run
    // more than once, as it does when killMe follows an earlier call.
    if (landFill) landFill->setTexture(nullptr);
    if (landStroke) landStroke->setTexture(nullptr);
    rockTexture.reset();
    grassTexture.reset();
}

void Wilderness::killMe() {
    if (killed_) return;
    // Set before any teardown, so a second call, even one made while children are being removed,
    // returns at once. removeAssets has to come before the resets below because it reaches the
    // textures' users through landFill and landStroke.
    killed_ = true;
    removeAssets();
    removeEventListeners();
    removeChildren(0, -1, true);
    tiles.reset();
    landFill.reset();
    landStroke.reset();
    removeFromParent(true);
}

std::vector<std::string> Wilderness::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    // A name added here also needs a branch in getField, or the lookup falls through to Sprite.
    names.insert(names.end(), {"heroPoint", "villainPoint", "targetPoint", "castlePoint", "landWidth", "landHeight",
                               "castleIndex", "targetIndex", "groundItems", "numChildren"});
    return names;
}

std::optional<Value> Wilderness::getField(std::string_view name) const {
    // Builds a new record from copied numbers each time, so a script that changes the result does
    // not move the point.
    auto point = [](const Point& p) {
        Value v = Value::object();
        v.set("x", Value(p.x));
        v.set("y", Value(p.y));
        return v;
    };
    if (name == "heroPoint") return point(heroPoint);
    if (name == "villainPoint") return point(villainPoint);
    if (name == "targetPoint") return point(targetPoint);
    if (name == "castlePoint") return point(castlePoint);
    if (name == "landWidth") return Value(landWidth);
    if (name == "landHeight") return Value(landHeight);
    if (name == "castleIndex") return Value(plan_.castleIndex);
    if (name == "targetIndex") return Value(plan_.targetIndex);
    if (name == "groundItems") return Value(plan_.groundItems);
    if (name == "numChildren") return Value(numChildren());
    return Sprite::getField(name);
}

}  // namespace gld
