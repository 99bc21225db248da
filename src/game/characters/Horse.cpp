/*
 * Draws a horse record as a bone armature and keeps it moving. Arrival on the stage triggers the
 * build: resetArmature picks the armature from the record, skinCharacter colours it, and arrive
 * then starts the "standing" movement, the frame listener and the clock. From then on enterFrame
 * fades the figure in and eases the playing speed towards animSpeed. The clock must let go of an
 * armature before it is disposed, so resetArmature and killMe remove it first. Once killed_ is
 * set, building, animating and frame steps return at once.
 */
#include "game/characters/Horse.h"

#include <algorithm>

#include "game/characters/HorseObject.h"
#include "game/core/GlobalVars.h"
#include "game/toolkit/Assets.h"
#include "game/tomes/tomeOfTime.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"

namespace gld {

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// colorize picks the colour by these names: "blanket", "mane", "hair" and "tail" are special, the
// rest take the coat.
const std::array<std::string_view, 18>& Horse::tintBones() {
    static const std::array<std::string_view, 18> bones = {
        "blanket",   "mane",      "hair",        "tail",        "head",       "neck",
        "frontLeg1", "frontLeg2", "rearLeg1",    "rearLeg2",    "frontFoot1", "frontFoot2",
        "rearFoot1", "rearFoot2", "frontThigh1", "frontThigh2", "rearThigh1", "rearThigh2"};
    return bones;
}

// Compares horseType with the kind names stored in the same record, not with fixed text, so a
// horse that spells its kinds differently still finds its armature. With the default names,
// "Unicorn" gives "anims/unicornHorseAnims".
std::string Horse::armatureFor(const HorseObject& h) {
    if (h.horseType == h.HORSE_TYPE_CHARGER) return "anims/horseAnims";
    if (h.horseType == h.HORSE_TYPE_SKELETAL_HORSE) return "anims/skeletonHorseAnims";
    if (h.horseType == h.HORSE_TYPE_NIGHTMARE_HORSE) return "anims/nightmareHorseAnims";
    if (h.horseType == h.HORSE_TYPE_UNICORN_HORSE) return "anims/unicornHorseAnims";
    return {};
}

Horse::Horse(std::shared_ptr<HorseObject> hObject) : horseObject_(std::move(hObject)) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { arrive(); });
}

// Covers a figure that goes away without killMe; after killMe armature_ is already null.
Horse::~Horse() {
    if (armature_) worldClock().remove(armature_.get());
}

void Horse::setWorldClock(std::shared_ptr<WorldClock> clock) {
    // Before arrival the armature is on no clock, so null is passed and only the clock changes;
    // arrive adds the armature later.
    clock_.set(std::move(clock), arrived_ && !killed_ ? armature_ : nullptr);
}

WorldClock& Horse::worldClock() const { return clock_.get(); }

void Horse::arrive() {
    if (arrived_ || killed_) return;
    arrived_ = true;
    removeEventListeners(Event::ADDED_TO_STAGE);
    resetArmature();
    animate("standing", true);
    std::weak_ptr<DisplayObject> weak = self();
    // The listener gets a weak handle, so it takes no ownership of the figure that holds it.
    addEventListener(
        Event::ENTER_FRAME, [this](Event&) { enterFrame(); }, weak);
    setAlpha(0);
    if (armature_) worldClock().add(armature_);
}

void Horse::resetArmature() {
    if (killed_) return;
    // 1. No record: the figure's own copy of today's first stable horse; the player's record is
    // left as it is.
    if (!horseObject_) {
        const auto& stable = tomeOfTime::horsesForSaleToday;
        if (stable.empty() || !stable.front()) {
            Trace::line("Horse: no horse record and no stable horse today; the figure draws nothing");
        } else {
            horseObject_ = stable.front()->clone();
        }
    }
    // 2. The previous armature goes.
    if (armature_) {
        worldClock().remove(armature_.get());
        armature_->dispose();
        armature_.reset();
    }
    // The old armature is already gone at this point, so a figure without a record is left drawing
    // nothing.
    if (!horseObject_) return;
    // 3.
    const std::string name = armatureFor(*horseObject_);
    if (name.empty()) {
        Trace::line("Horse: no armature for a horse of kind \"" + horseObject_->horseType + "\"; it draws nothing");
        return;
    }
    SkeletonFactory* factory = Assets::characterFactory();
    if (factory) armature_ = factory->buildArmature(name);
    if (!armature_) {
        Trace::line("Horse: no armature \"" + name + "\"; the figure draws nothing");
        return;
    }
    addChild(armature_->display());
    armature_->display()->setPosition(0, 0);
    // 4.
    animSpeed = defaultAnimSpeed;
    // Playing starts at a fixed 0.8 whatever defaultAnimSpeed holds; enterFrame then eases it
    // towards animSpeed.
    armature_->setSpeed(0.8);
    // 5.
    skinCharacter();
    // 6.
    if (arrived_ && stage()) worldClock().add(armature_);
}

void Horse::skinCharacter() {
    if (!armature_ || !horseObject_) return;
    const HorseObject& h = *horseObject_;
    // The tint depends on horseTypeNum while armatureFor goes by horseType, so code that changes a
    // horse's kind has to set both.
    if (h.horseTypeNum == 1) {
        colorize(h.skinColor, h.hairColor, h.armourColorB);
    } else if (Bone* saddle = bone("saddle")) {
        saddle->setImageVisible(false);
    }
    armature_->updateDrawOrder();
}

void Horse::colorize(std::uint32_t skinColor, std::uint32_t hairColor, std::uint32_t armourColor) {
    for (std::string_view name : tintBones()) {
        Bone* b = bone(name);
        // A bone that this armature lacks, or that carries no image, is skipped.
        if (!b || !b->image()) continue;
        std::uint32_t c = skinColor;
        if (name == "blanket") c = armourColor;
        else if (name == "mane" || name == "hair" || name == "tail") c = hairColor;
        // Keeps the 24 colour bits and drops anything above: 0xFF804020 becomes 0x804020.
        b->image()->setColor(c & 0xFFFFFF);
    }
}

void Horse::animate(const std::string& anim, bool loopMe) {
    if (!armature_ || killed_) return;
    armature_->play(anim, Armature::Transition::Own, loopMe);
}

void Horse::enterFrame() {
    if (killed_) return;
    // Adds 0.05 a frame from the 0 set in arrive, so the figure is fully visible after about
    // twenty frames.
    if (alpha() < 0.99) setAlpha(alpha() + 0.05);
    if (!armature_) return;
    // Each step multiplies the speed, and the second one runs only while the game isn't paused.
    // With animSpeed 0.8, a speed of 1.0 first drops to 0.75, then rises to 0.825 in the same
    // frame.
    double s = armature_->speed();
    if (s > animSpeed) s *= 0.75;
    else if (s < animSpeed) s *= 1.05;
    if (!GlobalVars::gamePaused) {
        if (s < animSpeed) s *= 1.1;
        else if (s > animSpeed) s *= 0.9;
    }
    armature_->setSpeed(s);
}

// Measures in the parent's space, or in the figure's own while it has no parent.
double Horse::getBoneRotation(std::string_view texBone) const {
    return getBoneRotation(texBone, parent() ? static_cast<const DisplayObject*>(parent()) : this);
}

double Horse::getBoneRotation(std::string_view texBone, const DisplayObject* space) const {
    Bone* b = bone(texBone);
    if (!b || !space) return 0;
    return b->rotationIn(space).value_or(0);
}

// An empty result means there is no such bone or no space to measure in, which a caller can tell
// apart from a real point at 0, 0.
std::optional<Point> Horse::getBonePoint(std::string_view texBone, const DisplayObject* parentMC) const {
    Bone* b = bone(texBone);
    if (!b || !parentMC) return std::nullopt;
    return b->pointIn(parentMC);
}

void Horse::killMe() {
    if (killed_) return;
    // Set before the teardown, so a nested call during it returns at once.
    killed_ = true;
    // Leaving the parent may drop the last outside reference; this one keeps the figure alive
    // until the members below are cleared.
    auto keep = self();
    if (armature_) {
        worldClock().remove(armature_.get());
        armature_->dispose();
    }
    removeEventListeners();
    while (numChildren() > 0) removeChildAt(0, true);
    removeFromParent();
    dispose();
    horseObject_.reset();
    armature_.reset();
}

std::vector<std::string> Horse::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    for (const char* n : {"animSpeed", "defaultAnimSpeed", "currentMovement", "armatureSpeed", "horseType", "arrived",
                          "killed", "hasArmature", "saddleShown"}) {
        names.emplace_back(n);
    }
    return names;
}

std::optional<Value> Horse::getField(std::string_view name) const {
    if (name == "animSpeed") return Value(animSpeed);
    if (name == "defaultAnimSpeed") return Value(defaultAnimSpeed);
    if (name == "currentMovement") return Value(currentMovement());
    if (name == "armatureSpeed") return Value(armature_ ? armature_->speed() : 0.0);
    if (name == "horseType") return horseObject_ ? Value(horseObject_->horseType) : Value::null();
    if (name == "arrived") return Value(arrived_);
    if (name == "killed") return Value(killed_);
    if (name == "hasArmature") return Value(armature_ != nullptr);
    if (name == "saddleShown") {
        Bone* s = bone("saddle");
        return Value(s && s->showsImage());
    }
    return Sprite::getField(name);
}

bool Horse::setField(std::string_view name, const Value& v) {
    // Of the names this class adds, only these two can be written here; a write to another one is
    // passed on to Sprite.
    if (name == "animSpeed" || name == "defaultAnimSpeed") {
        if (!v.isNumber()) return false;
        (name == "animSpeed" ? animSpeed : defaultAnimSpeed) = v.toNumber();
        return true;
    }
    return Sprite::setField(name, v);
}

}  // namespace gld
