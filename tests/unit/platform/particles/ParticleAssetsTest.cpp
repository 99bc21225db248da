/*
 * Runs the game's particle assets through the real loader and simulation instead of made-up input.
 * The name table must equal the folder's listing, and each name in it is looked up in a
 * PexLibrary, handed to a PDParticleSystem and stepped at 60 Hz until its burst is over. The snow
 * gets a longer run of its own to see it fill its budget. The picture test goes round the library
 * and inspects the numbered PNG files pixel by pixel. The tests share nothing but the two
 * constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ParticleTestSupport.h"
#include "platform/base/AssetPath.h"
#include "platform/particles/PDParticleSystem.h"
#include "platform/particles/PexLibrary.h"
#include "platform/render/Png.h"

namespace gld {
namespace {

using testing::TraceCapture;

// The emitter configurations the game starts by name.
const char* const kEmitters[] = {
    "particleArabianSands", "particleArrowTrail",     "particleAurora",        "particleAuroraRotation",
    "particleBigExplosion", "particleBloodSplat",     "particleBluePulse",     "particleCampFireSmoke",
    "particleCandle",       "particleConfetti",       "particleDustClouds",    "particleFire",
    "particleGreekFire",    "particleHealingBubbles", "particleJellyfish",     "particleLeaves",
    "particleLuckyClovers", "particlePyroBlast",      "particleRain",          "particleRainbowSparks",
    "particleRedFlame",     "particleRestingZs",      "particleSleepyZs",      "particleSludgeWaterfall",
    "particleSnowStorm",    "particleSparkler",       "particleSun",           "particleTeleporter",
    "particleWindGustLeft", "particleWindGustRight",  "particleWhiteSparkles", "particleFlyingBats",
};
// Highest picture number. The files run from 1 to this without a gap, and the picture test also
// fails if a number 43 exists, so adding a picture means raising this.
constexpr int kPictures = 42;

TEST(ParticleAssetsTest, TheFolderHoldsExactlyTheGamesConfigurations) {
    PexLibrary library(assetPath("particles"));
    const auto names = library.names();
    // Sets ignore the order of both lists. A configuration without an entry in kEmitters fails
    // here just as an entry without a file does.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(std::begin(kEmitters), std::end(kEmitters)));
}

TEST(ParticleAssetsTest, EveryConfigurationLoadsCleanlyEmitsAndCompletesAsABurst) {
    PexLibrary library(assetPath("particles"));
    for (const char* name : kEmitters) {
        // Has to exist before find(), since loading is what would write the traces.
        TraceCapture trace;
        const auto config = library.find(name);
        ASSERT_TRUE(config) << name;
        EXPECT_TRUE(trace.lines.empty()) << name << ": " << (trace.lines.empty() ? "" : trace.lines[0]);
        EXPECT_TRUE(config->texture) << name << " names a picture beside it";
        EXPECT_GT(config->maxParticles, 0) << name;
        // Bounds the longest possible life at 12 s. The run below lasts 20 s, so half a second of
        // emission plus 12 s of fading leaves time for the last particle to die and COMPLETE to
        // fire.
        EXPECT_LE(config->lifespan + config->lifespanVariance, 12) << name;

        // As the game's layer starts a burst: half a second of emission on a 60 Hz clock.
        PDParticleSystem burst(config);
        int completions = 0;
        burst.addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
        burst.setEmitterPosition(400, 300);
        burst.start(0.5);
        int most = 0;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            burst.advanceTime(1.0 / 60);
            most = std::max(most, burst.numParticles());
            ASSERT_LE(burst.numParticles(), burst.maxNumParticles()) << name;
            for (const auto& p : burst.particles())
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size)) << name;
        }
        EXPECT_GT(most, 0) << name << " emits";
        EXPECT_EQ(completions, 1) << name << " completes once its burst is over";
    }
}

TEST(ParticleAssetsTest, TheSnowReachesItsFullBudgetWithinItsLifespan) {
    PexLibrary library(assetPath("particles"));
    PDParticleSystem snow(library.find("particleSnowStorm"));
    EXPECT_EQ(snow.maxNumParticles(), 2000);
    snow.setEmitterPosition(400, 0);
    snow.start();
    for (int frame = 0; frame < 60 * 12; ++frame) snow.advanceTime(1.0 / 60);
    // The 720 steps cover 12 s, the longest life the test above allows.
    EXPECT_GT(snow.numParticles(), 1500);
    // Flakes fall: on average well below the emitter, and none has gone up past the top.
    double sumY = 0;
    for (const auto& p : snow.particles()) {
        sumY += p.y;
        // y grows downwards from the emitter at 0, so this leaves 30 units of slack above it.
        EXPECT_GT(p.y, -30);
    }
    EXPECT_GT(sumY / snow.numParticles(), 150);
}

TEST(ParticleAssetsTest, EveryParticlePictureIsASmallVisibleSprite) {
    for (int n = 1; n <= kPictures; ++n) {
        const auto path = assetPath("particles/particle" + std::to_string(n) + ".png");
        TraceCapture trace;
        const auto bitmap = loadPng(path);
        ASSERT_TRUE(bitmap) << path;
        EXPECT_EQ(bitmap->width, 64) << path;
        EXPECT_EQ(bitmap->height, 64) << path;
        int seen = 0;
        // The top byte is alpha. Of the 4096 pixels at least 21 must have an alpha above 32.
        for (std::uint32_t px : bitmap->pixels) seen += (px >> 24) > 32;
        EXPECT_GT(seen, 20) << path << " shows something";
        // Nothing touches the border: sprites fade out before their edge.
        std::uint32_t border = 0;
        // One pass walks the four edges together. Corners are visited twice, which a maximum
        // doesn't mind.
        for (int i = 0; i < 64; ++i)
            for (std::uint32_t px : {bitmap->at(i, 0), bitmap->at(i, 63), bitmap->at(0, i), bitmap->at(63, i)})
                border = std::max(border, px >> 24);
        EXPECT_LT(border, 40u) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(assetPath("particles/particle" + std::to_string(kPictures + 1) + ".png")));
}

}  // namespace
}  // namespace gld
