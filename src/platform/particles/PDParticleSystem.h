#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Random.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/IAnimatable.h"
#include "platform/display/Texture.h"
#include "platform/particles/PDParticle.h"
#include "platform/particles/PexConfig.h"

namespace gld {

// A particle emitter running one emitter configuration with one particle picture, drawn as one
// quad per particle: every particle of a system shares its texture and blend mode, so the display
// renderer sends the whole system in one batch.
//
// Time: the system moves only when its juggler advances it (add it to the stage's juggler), so it
// follows the game's clock; it simulates whether or not it is visible.
//
// Emission: start() emits for the document's duration (forever when it has none), start(s) for s
// seconds (0, negative or not finite: until stopped); particles leave at the emission rate, one
// every 1/rate seconds from the moment of start(), each aged by the part of the frame it has
// already lived. A slot that comes while the system holds maxNumParticles is lost, not saved up.
// stop() ends the emission and lets the live particles finish; stop(true) also clears them.
//
// Completion: "complete" (Event::COMPLETE) is sent during advanceTime when the system runs out:
// it is not emitting and its last particle has just died, or its emission time has just run out
// with no particle alive. A system that is stopped while empty, or stopped with its particles
// cleared, sends nothing (its owner took it down); start() arms it again.
//
// Chance: every system draws from a stream of its own, Random::derived(salt), never from the
// rules' stream. The salt is the configuration's name mixed with the number of systems made so
// far in the run unless one is given, so a run with the same seed and the same steps is repeated
// exactly and no emitter shifts the rules' draws.
//
// Tuning while running (count, rate, sizes, speed, angle, rotation, lifespan, gravity, emitter
// position) applies to the particles born from then on; lowering the count drops the newest live
// particles beyond it. Setters ignore values that are not finite and pin the rest into the same
// ranges as documents. The emission rate is the document's, or maxNumParticles / lifespan when it
// gives none; changing the count or the lifespan then moves that derived rate along, until a rate
// is set outright.
class PDParticleSystem : public DisplayObject, public IAnimatable {
public:
    // Without a texture, the document's own picture is drawn (embedded or loaded beside its
    // file); with neither, the particles run but nothing is drawn. A null configuration is inert.
    explicit PDParticleSystem(std::shared_ptr<const PexConfig> config, std::shared_ptr<Texture> texture = nullptr,
                              std::optional<std::uint64_t> randomSalt = std::nullopt);
    ~PDParticleSystem() override;

    // A system from a .pex file; a missing or malformed file gives an inert system (traced) that
    // never emits, so callers go on without particles.
    static std::shared_ptr<PDParticleSystem> fromFile(const std::filesystem::path& path,
                                                      std::shared_ptr<Texture> texture = nullptr);

    void start();
    void start(double seconds);
    void stop(bool clearParticles = false);
    bool isEmitting() const { return emitting_; }
    int numParticles() const { return static_cast<int>(particles_.size()); }
    const std::vector<PDParticle>& particles() const { return particles_; }
    // The parameters in force, tuning included.
    const PexConfig& config() const { return params_; }

    int maxNumParticles() const { return params_.maxParticles; }
    void setMaxNumParticles(int count);
    double emissionRate() const;
    void setEmissionRate(double particlesPerSecond);
    void setLifespan(double seconds);
    void setLifespanVariance(double seconds);
    void setStartSize(double size);
    void setStartSizeVariance(double size);
    void setEndSize(double size);
    void setEndSizeVariance(double size);
    void setSpeed(double unitsPerSecond);
    void setSpeedVariance(double unitsPerSecond);
    // Degrees: 0 to the right, 90 down the screen.
    double emitAngle() const { return params_.angle; }
    void setEmitAngle(double degrees);
    void setEmitAngleVariance(double degrees);
    void setStartRotation(double degrees);
    void setStartRotationVariance(double degrees);
    void setEndRotation(double degrees);
    void setEndRotationVariance(double degrees);
    void setRotatePerSecond(double degrees);
    void setGravity(double x, double y);
    // How far either side of the emitter a particle may start, horizontally.
    void setEmitterXVariance(double units);

    // Where particles are born, in the system's own space.
    double emitterX() const { return emitterX_; }
    double emitterY() const { return emitterY_; }
    void setEmitterPosition(double x, double y);
    void setEmitterX(double x) { setEmitterPosition(x, emitterY_); }
    void setEmitterY(double y) { setEmitterPosition(emitterX_, y); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) {
        if (texture != texture_) DrawRevision::bump();
        texture_ = std::move(texture);
    }
    // A fresh stream for this system's chance, Random::derived(salt).
    void setRandomSalt(std::uint64_t salt);

    void advanceTime(double passedSeconds) override;
    bool animationFinished() const override { return isDisposed(); }

    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    // Particles are decoration: never hit.
    DisplayObject* hitTest(const Point&) override { return nullptr; }
    // Clears the particles, ends the emission and lets go of the texture.
    void dispose() override;

    // Adds "emitterX", "emitterY", "emitAngle", "speed", "emissionRate", "maxNumParticles",
    // "startSize", "endSize" and (read only) "numParticles".
    bool setProperty(std::string_view name, double value) override;
    std::optional<double> getProperty(std::string_view name) const override;
    std::vector<std::string> propertyNames() const override;
    std::string className() const override { return "PDParticleSystem"; }

private:
    void emitParticle(double age);
    static void advanceParticle(PDParticle& p, double seconds, const PexConfig& c, double emitterX, double emitterY);
    double draw(double base, double spread) { return base + spread * (rng_.nextDouble() * 2 - 1); }

    PexConfig params_;
    std::shared_ptr<Texture> texture_;
    std::vector<PDParticle> particles_;
    Random rng_;
    double emitterX_ = 0, emitterY_ = 0;
    double clock_ = 0;     // seconds advanced since the system was made
    double nextEmit_ = 0;  // when the next particle is due, on that clock
    double emitEnd_ = 0;   // when the emission stops (infinity: never)
    bool emitting_ = false;
    bool rateFixed_ = false;  // the rate came from the document or was set outright
};

}  // namespace gld
