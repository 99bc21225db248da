/*
 * Plays the weather's sounds and shows its snow, looking up the sound manager and the particle
 * layer anew at each call. When the one it needs is not there, the call does nothing.
 */
#include "game/root/WeatherOfTheRun.h"

#include "game/core/SoundManager.h"
#include "game/toolkit/PDParticleLayer.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {

void WeatherOfTheRun::playSound(const std::string& id, double volume, int repetitions) {
    if (const auto s = sounds_.lock()) s->playSound(id, volume, repetitions);
}

void WeatherOfTheRun::stopSound(const std::string& id) {
    if (const auto s = sounds_.lock()) s->stopSound(id);
}

// An unset source gives null, as does a source with no layer to offer; both callers test for it.
std::shared_ptr<PDParticleLayer> WeatherOfTheRun::layer() const { return topLayer_ ? topLayer_() : nullptr; }

void WeatherOfTheRun::killParticles() {
    if (const auto l = layer()) l->killParticles();
}

void WeatherOfTheRun::addSnow(const Snow& snow) {
    const auto l = layer();
    if (!l) return;
    // An endless storm, tuned as the clock drew it.
    const auto storm = l->addParticle(snow.pFrame, snow.x, snow.y, snow.particleType);
    // The layer may give no particle system; then there is nothing to tune.
    if (!storm) return;
    storm->setMaxNumParticles(snow.maxNumParticles);
    storm->setSpeed(snow.speed);
    storm->setSpeedVariance(snow.speedVariance);
    storm->setEmitAngle(snow.emitAngle);
}

}  // namespace gld
