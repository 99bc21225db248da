/*
 * Drives a mounted knight through a tilt. The current screen phase decides what each frame does:
 * the horse gains speed and the lance follows aimTarget while charging, the speed is held at
 * impact, and it dies away at the end. animateTiltResult shows the outcome and queues a follow-up,
 * which passCompleted plays when the armature reports a finished loop. Movements go through
 * animate, which also sets the face and hides the parts that a jouster doesn't show.
 */
#include "game/characters/Jouster.h"

#include <algorithm>
#include <numbers>

#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/characters/ScreenPhase.h"
#include "game/core/GlobalVars.h"
#include "game/core/ScreenNames.h"

namespace gld {

// Any other target gives no angle, and aimLance then leaves the lance where it is.
std::optional<double> Jouster::aimDegrees(const std::string& target) {
    if (target == "head") return kAimHeadDegrees;
    if (target == "torso") return kAimTorsoDegrees;
    if (target == "shield") return kAimShieldDegrees;
    return std::nullopt;
}

Jouster::Jouster(std::shared_ptr<CharacterObject> gObject) : Character(std::move(gObject)) {
    defaultPose = "WaitingHorse";
}

void Jouster::constructed() {
    if (GlobalVars::gamePaused) takeBackReference();
}

void Jouster::allIsReady() {
    if (!characterObject()) return;
    setScale(characterObject()->characterScale);
    // Starts the record with an empty effects list, dropping whatever it held before.
    characterObject()->effectsArray = Value::array();
    if (GlobalVars::currentMenuName == ScreenNames::JOUST_MENU) switchWeapon("lance");
    animate("WaitingHorse", true, Eyes::RIGHT, Mouth::FROWN);
    checkDamagedArmour();
}

// animate calls this after starting a movement, so the parts are hidden anew each time.
void Jouster::doSpecialTextures() {
    for (const char* part : {"Rboot", "Rgreaves", "Rshinguard", "Rgauntlet", "Rupperarm", "Rlowerarm", "Rupperleg",
                             "Rlowerleg", "Rfoot", "shield", "cape"}) {
        showBone(part, false);
    }
}

void Jouster::doMainEnterFrame() {
    const std::string phase = ScreenPhase::current();
    if (phase == "charging") {
        // The check precedes the step, so the speed can end up to 0.1 above the maximum: with a
        // maximum of 10, 9.95 becomes 10.05.
        if (horseSpeed < horseSpeedMax) horseSpeed += 0.1;
        backupHorseSpeed = horseSpeed;
        aimLance();
    } else if (phase == "impact") {
        // Puts back the last charging speed each frame, undoing a change made to horseSpeed in
        // between.
        horseSpeed = backupHorseSpeed;
    } else if (phase == "endTilt") {
        // Multiplying alone would never reach zero, so the next line cuts the tail: 0.3 becomes
        // 0.2994 and then 0.
        if (horseSpeed > 0) horseSpeed *= 0.998;
        if (horseSpeed < 0.3) horseSpeed = 0;
    }
}

void Jouster::animate(const std::string& anim, bool loopMe, int eye, int mouth) {
    if (!armature() || killed()) return;
    startMovement(anim, Armature::Transition::None, loopMe);
    changeEyes(eye);
    changeMouth(mouth);
    doSpecialTextures();
}

// The loop listener stays registered; with the list empty, passCompleted has nothing to do.
void Jouster::removeSpecials() {
    followUps_.clear();
    joustingArena.reset();
}

void Jouster::setLocation(std::weak_ptr<DisplayObject> arena) { joustingArena = std::move(arena); }

void Jouster::aimLance() {
    Bone* lance = retrieveBone("weapon");
    const auto degrees = aimDegrees(aimTarget);
    if (!lance || !degrees) return;
    // Replaces the offset instead of adding to it, so calling this every charging frame doesn't
    // turn the lance further. Degrees become radians: 18 gives about 0.314.
    lance->setRotationOffset(*degrees * std::numbers::pi / 180.0);
}

void Jouster::animateTiltResult(const std::string& anim, bool won) {
    if (!armature() || killed()) return;
    if (won) animate(anim, true, Eyes::LARGE, Mouth::HAPPY);
    else animate(anim, true, Eyes::PAIN, Mouth::FROWN);
    // Queues each outcome at most once, so asking twice for a win before the loop ends gives one
    // follow-up.
    if (std::find(followUps_.begin(), followUps_.end(), won) == followUps_.end()) followUps_.push_back(won);
    // One listener serves all later results; a second would call passCompleted twice for each
    // loop.
    if (passListener_ == 0) {
        std::weak_ptr<DisplayObject> weak = self();
        passListener_ = armature()->display()->addEventListener(
            Armature::LOOP_COMPLETE, [this](Event&) { passCompleted(); }, weak);
    }
}

void Jouster::passCompleted() {
    // The movements loop, so this is also reached when no result is waiting.
    if (followUps_.empty() || killed()) return;
    // Each follow-up runs once, in the order asked: the later one's movement stands.
    const std::vector<bool> due = std::exchange(followUps_, {});
    for (bool won : due) {
        // Checked again for each entry, since the figure may have been killed since the last one.
        if (killed()) return;
        if (won) animate("WaitingHorse", true, Eyes::NORMAL, Mouth::HAPPY);
        else animate("RidingLostJoust", true, Eyes::DOWN, Mouth::FROWN);
    }
}

std::vector<std::string> Jouster::fieldNames() const {
    std::vector<std::string> names = Character::fieldNames();
    for (const char* n : {"horseSpeed", "horseSpeedMax", "backupHorseSpeed", "aimTarget", "aimTargetPoints",
                          "lanceRotationOffset", "pendingFollowUps"}) {
        names.emplace_back(n);
    }
    return names;
}

std::optional<Value> Jouster::getField(std::string_view name) const {
    if (name == "horseSpeed") return Value(horseSpeed);
    if (name == "horseSpeedMax") return Value(horseSpeedMax);
    if (name == "backupHorseSpeed") return Value(backupHorseSpeed);
    if (name == "aimTarget") return Value(aimTarget);
    if (name == "aimTargetPoints") return Value(aimTargetPoints);
    // Reported in degrees, the reverse of the conversion in aimLance; 0 without a weapon bone.
    if (name == "lanceRotationOffset") {
        const Bone* lance = retrieveBone("weapon");
        return Value(lance ? lance->rotationOffset() * 180.0 / std::numbers::pi : 0.0);
    }
    if (name == "pendingFollowUps") return Value(static_cast<int>(followUps_.size()));
    return Character::getField(name);
}

bool Jouster::setField(std::string_view name, const Value& v) {
    // A value that isn't a number is refused and changes nothing. aimTargetPoints drops the
    // fraction, so 2.7 is stored as 2.
    if (name == "horseSpeed" || name == "horseSpeedMax" || name == "backupHorseSpeed" || name == "aimTargetPoints") {
        if (!v.isNumber()) return false;
        if (name == "horseSpeed") horseSpeed = v.toNumber();
        else if (name == "horseSpeedMax") horseSpeedMax = v.toNumber();
        else if (name == "backupHorseSpeed") backupHorseSpeed = v.toNumber();
        else aimTargetPoints = static_cast<int>(v.toNumber());
        return true;
    }
    // Text is stored unchecked; a target unknown to aimDegrees simply stops the lance from being
    // re-aimed.
    if (name == "aimTarget") {
        if (!v.isString()) return false;
        aimTarget = v.toString();
        return true;
    }
    return Character::setField(name, v);
}

}  // namespace gld
