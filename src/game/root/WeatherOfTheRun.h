#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/tomes/WeatherOutlet.h"

namespace gld {

class PDParticleLayer;
class SoundManager;

// The clock's weather as the run plays it: its sounds through the run's sound manager, and its
// snow on the display root's top particle layer, each while it lives.
class WeatherOfTheRun : public WeatherOutlet {
public:
    using LayerSource = std::function<std::shared_ptr<PDParticleLayer>()>;
    WeatherOfTheRun(std::weak_ptr<SoundManager> sounds, LayerSource topLayer)
        : sounds_(std::move(sounds)), topLayer_(std::move(topLayer)) {}

    void playSound(const std::string& id, double volume, int repetitions) override;
    void stopSound(const std::string& id) override;
    void killParticles() override;
    void addSnow(const Snow& snow) override;

private:
    std::shared_ptr<PDParticleLayer> layer() const;

    std::weak_ptr<SoundManager> sounds_;
    LayerSource topLayer_;
};

}  // namespace gld
