#pragma once
#include <string>

#include "game/tomes/WeatherOutlet.h"

namespace gld::testsupport {

// The weather's outlet counting the sounds it is asked to play and stop into the test's counters
// (either may be null); particles are ignored.
class CountingWeather : public WeatherOutlet {
public:
    CountingWeather(int* plays, int* stops) : plays_(plays), stops_(stops) {}
    void playSound(const std::string&, double, int) override {
        if (plays_) ++*plays_;
    }
    void stopSound(const std::string&) override {
        if (stops_) ++*stops_;
    }
    void killParticles() override {}
    void addSnow(const Snow&) override {}

private:
    int* plays_;
    int* stops_;
};

}  // namespace gld::testsupport
