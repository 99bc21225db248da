#pragma once
#include <memory>
#include <string>

#include "game/tomes/WeatherOutlet.h"

namespace gld {

class SoundManager;

// The clock's weather as the run plays it: its sounds through the run's sound manager while it
// lives. The weather's particles are not drawn yet (the clock's snow is kept in
// tomeOfTime::snowEmitter for the screen that will draw it), so those two calls do nothing.
class WeatherToSoundManager : public WeatherOutlet {
public:
    explicit WeatherToSoundManager(std::weak_ptr<SoundManager> sounds) : sounds_(std::move(sounds)) {}

    void playSound(const std::string& id, double volume, int repetitions) override;
    void stopSound(const std::string& id) override;
    void killParticles() override {}
    void addSnow(const Snow& /*snow*/) override {}

private:
    std::weak_ptr<SoundManager> sounds_;
};

}  // namespace gld
