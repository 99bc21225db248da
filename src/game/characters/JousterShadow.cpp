/*
 * Makes one knight figure follow another: each frame it locks the caster, copies its transform and
 * speed, and starts its movement here when the two names differ. With the caster gone or killed,
 * or no armature, the frame is skipped.
 */
#include "game/characters/JousterShadow.h"

#include "game/characters/Eyes.h"
#include "game/characters/Jouster.h"
#include "game/characters/Mouth.h"
#include "game/core/GlobalVars.h"

namespace gld {

JousterShadow::JousterShadow(std::shared_ptr<CharacterObject> gObject) : Character(std::move(gObject)) {}

void JousterShadow::constructed() {
    if (GlobalVars::gamePaused) takeBackReference();
}

void JousterShadow::setShadowCaster(const std::shared_ptr<Jouster>& caster) { caster_ = caster; }

void JousterShadow::allIsReady() {
    showBone("Rboot", false);
    animate("WaitingHorse", true, Eyes::RIGHT, Mouth::FROWN);
}

void JousterShadow::doSpecialTextures() { showBone("weapon", false); }

void JousterShadow::doMainEnterFrame() {
    const auto caster = caster_.lock();
    if (!caster || caster->killed() || !armature()) return;
    setPosition(caster->x(), caster->y());
    setScaleX(caster->scaleX());
    setScaleY(caster->scaleY());
    setRotation(caster->rotation());
    animSpeed = caster->animSpeed;
    const std::string movement = caster->currentMovement();
    // Starting only on a changed name lets the movement run on instead of beginning anew each
    // frame.
    if (!movement.empty() && movement != currentMovement()) startMovement(movement, Armature::Transition::None, true);
}

void JousterShadow::removeSpecials() { caster_.reset(); }

}  // namespace gld
