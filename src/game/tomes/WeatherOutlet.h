#pragma once
#include <string>

namespace gld {

// The sounds and particles the clock's weather asks for. The composition root installs the
// run's outlet (tomeOfTime::useWeatherOutlet); with none the weather is silent and unseen.
class WeatherOutlet {
public:
    // A snow storm as the clock tuned it for the top particle layer.
    struct Snow {
        int pFrame = 27;  // particle image
        double x = 400;   // horizontal centre of the stage
        double y = 0;     // top edge
        std::string particleType = "particleSnowStorm";
        int maxNumParticles = 0;
        double speed = 0;
        double speedVariance = 0;
        double emitAngle = 90;  // degrees; 90 is straight down
    };

    virtual ~WeatherOutlet() = default;
    // The sound manager's playSound(id, volume, repetitions) and stopSound(id).
    virtual void playSound(const std::string& id, double volume, int repetitions) = 0;
    virtual void stopSound(const std::string& id) = 0;
    // The top particle layer's killParticles(), and addParticle(pFrame, x, y, type) tuned as
    // the snow says.
    virtual void killParticles() = 0;
    virtual void addSnow(const Snow& snow) = 0;
};

}  // namespace gld
