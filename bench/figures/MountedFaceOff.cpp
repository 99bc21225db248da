/*
 * Builds two mounted knights face to face and moves them one frame at a time. The constructor runs
 * the game's one-time setup before it creates any character, then puts both sides on one stage and
 * one shared world clock. Each step moves the clock and the stage before it reads the saddles, so
 * the riders are placed from the horses as that frame left them.
 */
#include "MountedFaceOff.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/HorseObject.h"
#include "game/core/GlobalVars.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"

namespace gld {

void MountedFaceOff::setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    Trace::setQuiet(true);
    GlobalVars::reset();
    tomeOfKnowledge::setupTome();
    installCharacterSeams();
    Assets::setFactoryMaker(&LibrarySkeletonFactory::make);
    Assets::setupFactories();
}

MountedFaceOff::MountedFaceOff() : stage_(Stage::create()), world_(std::make_shared<WorldClock>(clock_)) {
    setUpGame();
    // Seeding follows setUpGame(), which works only on its first call, so random draws made there
    // cannot set the first face-off apart from later ones.
    Random::seedAll(1);  // the same two knights every time
    sides_.resize(2);
    for (int i = 0; i < 2; ++i) {
        Side& s = sides_[static_cast<std::size_t>(i)];
        auto k = CharacterObject::create(false, "Bench Knight", 1, true);
        k->characterScale = 1;
        s.horse = std::make_shared<Horse>(HorseObject::create());
        s.rider = Character::make<Jouster>(k);
        s.shadow = Character::make<JousterShadow>(k);
        s.shadow->setShadowCaster(s.rider);
        s.horse->setWorldClock(world_);
        s.rider->setWorldClock(world_);
        s.shadow->setWorldClock(world_);
        stage_->addChild(s.shadow);
        stage_->addChild(s.horse);
        stage_->addChild(s.rider);
        s.horse->setPosition(i ? 600 : 200, 470);
        s.horse->setScaleX(i ? -1 : 1);
        // The rider has no position until the first step() takes one from the saddle.
        s.rider->setScaleX(i ? -1 : 1);
        s.horse->animate("run");
        s.rider->animate("RidingHorse");
    }
}

void MountedFaceOff::step() {
    clock_.advance();
    stage_->advanceFrame(1.0 / 60);
    for (Side& s : sides_) {
        // Without a saddle point the rider keeps his last position but is still turned.
        if (const auto seat = s.horse->getBonePoint("saddle", stage_.get())) s.rider->setPosition(seat->x, seat->y);
        s.rider->setRotation(s.horse->getBoneRotation("saddle", stage_.get()));
    }
}

}  // namespace gld
