/*
 * Forwards the weather's sounds to a weakly held sound manager; once that has gone, both calls do
 * nothing.
 */
#include "game/root/WeatherToSoundManager.h"

#include "game/core/SoundManager.h"

namespace gld {

void WeatherToSoundManager::playSound(const std::string& id, double volume, int repetitions) {
    if (const auto s = sounds_.lock()) s->playSound(id, volume, repetitions);
}

void WeatherToSoundManager::stopSound(const std::string& id) {
    if (const auto s = sounds_.lock()) s->stopSound(id);
}

}  // namespace gld
