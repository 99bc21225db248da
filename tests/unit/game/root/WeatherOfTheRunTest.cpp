#include <gtest/gtest.h>

#include <memory>

#include "game/core/GlobalVars.h"
#include "game/root/WeatherOfTheRun.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/TexturePack.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {

// The clock's snow falls on the top particle layer as the clock tuned it, and stops with the
// weather; before the display root has made the layer, nothing happens.
TEST(WeatherOfTheRun, TheSnowFallsOnTheTopParticleLayerAsTunedAndStopsWithTheWeather) {
    TexturePack::deleteAllTexturePacks();
    TexturePack::setContextReady(true);
    GlobalVars::particlesOn = true;
    auto layer = std::make_shared<PDParticleLayer>();
    WeatherOfTheRun weather({}, [&] { return layer; });

    WeatherOutlet::Snow snow;
    snow.maxNumParticles = 700;
    snow.speed = 120;
    snow.speedVariance = 24;
    snow.emitAngle = 104;
    weather.addSnow(snow);
    ASSERT_EQ(layer->numChildren(), 1);
    const auto* storm = dynamic_cast<const PDParticleSystem*>(layer->getChildAt(0).get());
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->maxNumParticles(), 700);
    EXPECT_DOUBLE_EQ(storm->getProperty("speed").value_or(0), 120);
    EXPECT_DOUBLE_EQ(storm->emitAngle(), 104);
    EXPECT_DOUBLE_EQ(storm->emitterX(), 400);
    EXPECT_DOUBLE_EQ(storm->emitterY(), 0);

    weather.killParticles();
    EXPECT_EQ(layer->numChildren(), 0);

    WeatherOfTheRun early({}, [] { return std::shared_ptr<PDParticleLayer>(); });
    early.addSnow(snow);
    early.killParticles();

    TexturePack::deleteAllTexturePacks();
    TexturePack::setContextReady(false);
}

}  // namespace
}  // namespace gld
