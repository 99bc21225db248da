#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/characters/FigureClock.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/WorldClock.h"
#include "platform/values/Value.h"

namespace gld {

class HorseObject;

// The drawn figure of one horse record: one of four armatures chosen by the horse's kind. A
// Charger is tinted from its record (coat, mane and tail, blanket); the fantasy kinds keep their own
// colours and show no saddle picture. The figure fades in when it arrives, plays "standing" and
// "run", and tells a rider where the saddle is. It is not a Character: it moves on the clock the
// character figures on its screen advance, and advances nothing itself.
class Horse : public Sprite {
public:
    // The Charger's bones that take a tint, in the order colorize tints them.
    static const std::array<std::string_view, 18>& tintBones();
    // The armature of a kind name as the record spells its kinds; "" for another name.
    static std::string armatureFor(const HorseObject& horse);

    // Keeps the record (null: the figure draws its own copy of today's first stable horse).
    explicit Horse(std::shared_ptr<HorseObject> hObject);
    ~Horse() override;

    // Null: the game's shared clock. Set before the arrival.
    void setWorldClock(std::shared_ptr<WorldClock> clock);
    WorldClock& worldClock() const;

    // Builds the armature for the record's kind again and skins it; starts no movement.
    void resetArmature();
    // Starts the movement from its beginning on every call, blending over its own transition.
    void animate(const std::string& anim, bool loopMe = true);
    void skinCharacter();
    void colorize(std::uint32_t skinColor, std::uint32_t hairColor, std::uint32_t armourColor);
    // The turn (radians, the display tree's unit) a rider in the horse's parent space takes to lie
    // along the bone; a rider mirrored like the horse turns with it. 0 without such a bone.
    double getBoneRotation(std::string_view texBone) const;
    double getBoneRotation(std::string_view texBone, const DisplayObject* space) const;
    std::optional<Point> getBonePoint(std::string_view texBone, const DisplayObject* parentMC) const;
    // Destroys the figure; a second call does nothing.
    void killMe();

    const std::shared_ptr<HorseObject>& horseObject() const { return horseObject_; }
    // The stable swaps the record, then calls resetArmature.
    void setHorseObject(std::shared_ptr<HorseObject> h) { horseObject_ = std::move(h); }
    const std::shared_ptr<Armature>& armature() const { return armature_; }
    bool arrived() const { return arrived_; }
    bool killed() const { return killed_; }
    std::string currentMovement() const { return armature_ ? armature_->currentMovement() : std::string(); }

    double animSpeed = 0.8;
    double defaultAnimSpeed = 0.8;

    std::string className() const override { return "Horse"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void arrive();
    void enterFrame();
    Bone* bone(std::string_view name) const { return armature_ ? armature_->bone(name) : nullptr; }

    std::shared_ptr<HorseObject> horseObject_;
    std::shared_ptr<Armature> armature_;
    FigureClock clock_;
    bool arrived_ = false;
    bool killed_ = false;
};

}  // namespace gld
