#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "platform/particles/PexConfig.h"

namespace gld {

// The emitter configurations the game ships, each reached by its name. Callers pass one of the
// constants to PDParticleLayer::addParticle; the documents themselves are art assets kept as
// assets/particles/<name>.pex (kind, budget, lifespan, speeds, sizes, colours, gravity). The
// particle picture never comes from the document: the caller names one of the layer's images.
class PEXParticles {
public:
    static constexpr std::string_view ARABIAN_SANDS = "particleArabianSands";
    static constexpr std::string_view ARROW_TRAIL = "particleArrowTrail";
    static constexpr std::string_view AURORA = "particleAurora";
    static constexpr std::string_view AURORA_ROTATION = "particleAuroraRotation";
    static constexpr std::string_view BIG_EXPLOSION = "particleBigExplosion";
    static constexpr std::string_view BLOOD_SPLAT = "particleBloodSplat";
    static constexpr std::string_view BLUE_PULSE = "particleBluePulse";
    static constexpr std::string_view CAMPFIRE_SMOKE = "particleCampFireSmoke";
    static constexpr std::string_view CANDLE = "particleCandle";
    static constexpr std::string_view CONFETTI = "particleConfetti";
    static constexpr std::string_view DUST_CLOUDS = "particleDustClouds";
    static constexpr std::string_view FIRE = "particleFire";
    static constexpr std::string_view GREEK_FIRE = "particleGreekFire";
    static constexpr std::string_view HEALING_BUBBLES = "particleHealingBubbles";
    static constexpr std::string_view JELLYFISH = "particleJellyfish";
    static constexpr std::string_view LEAVES = "particleLeaves";
    static constexpr std::string_view LUCKY_CLOVERS = "particleLuckyClovers";
    static constexpr std::string_view PYRO_BLAST = "particlePyroBlast";
    static constexpr std::string_view RAIN = "particleRain";
    static constexpr std::string_view RAINBOW_SPARKS = "particleRainbowSparks";
    static constexpr std::string_view RED_FLAME = "particleRedFlame";
    static constexpr std::string_view RESTING_ZS = "particleRestingZs";
    static constexpr std::string_view SLEEPY_ZS = "particleSleepyZs";
    static constexpr std::string_view SLUDGE_WATERFALL = "particleSludgeWaterfall";
    static constexpr std::string_view SNOW_STORM = "particleSnowStorm";
    static constexpr std::string_view SPARKLER = "particleSparkler";
    static constexpr std::string_view SUN = "particleSun";
    static constexpr std::string_view TELEPORTER = "particleTeleporter";
    static constexpr std::string_view WIND_GUST_LEFT = "particleWindGustLeft";
    static constexpr std::string_view WIND_GUST_RIGHT = "particleWindGustRight";
    static constexpr std::string_view WHITE_SPARKLES = "particleWhiteSparkles";
    static constexpr std::string_view FLYING_BATS = "particleFlyingBats";

    struct Entry {
        std::string_view constant;  // the constant's own name, "FIRE"
        std::string_view name;      // its configuration name, "particleFire"
    };
    static constexpr std::size_t kCount = 32;
    // Every configuration, in the order above.
    static const std::array<Entry, kCount>& entries();
    // True for one of the names above.
    static bool isKnown(std::string_view name);

    // The configuration stored under `name`, read once and shared; null (with a trace line) when
    // there is none.
    static std::shared_ptr<const PexConfig> find(std::string_view name);
};

}  // namespace gld
