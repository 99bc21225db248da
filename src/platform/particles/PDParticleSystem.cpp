/*
 * Simulates a particle emitter on its own clock and draws each visible particle as one textured
 * quad. A step ages the living particles, removes the dead, then works through the emission slots
 * that fall inside the step. Slots are moments on clock_: nextEmit_ is the next one and emitEnd_
 * closes the emission, and starting or changing the rate works through these. Every system changes
 * its own copy of the configuration, so systems made from one config do not affect each other.
 * COMPLETE follows when emission has ended and the last particle is gone.
 */
#include "platform/particles/PDParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/base/Trace.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Event.h"

namespace gld {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr double kBig = 1e6;
// Emission times within this of the end of the window still count (sums of 1/60 drift a little).
constexpr double kTimeSlack = 1e-9;
constexpr int kMaxSlotsPerFrame = 4 * PexConfig::kMaxParticlesLimit;

std::uint64_t& systemsMade() {
    static std::uint64_t n = 0;
    return n;
}

// This is 64-bit FNV-1a, which depends on nothing but the bytes of the name; std::hash may give
// other values in another library.
std::uint64_t nameHash(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// A value for a setter: the old one when the new one is not finite, else pinned into [lo, hi].
bool accept(double v, const char* what) {
    // Only finiteness is judged here. On false the caller keeps its old value, and on true it does
    // the pinning itself.
    if (std::isfinite(v)) return true;
    Trace::once(std::string("particles: ignored a value for ") + what + " that is not a number");
    return false;
}

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

PDParticleSystem::PDParticleSystem(std::shared_ptr<const PexConfig> config, std::shared_ptr<Texture> texture,
                                   std::optional<std::uint64_t> randomSalt)
    : params_(config ? *config : PexConfig::inert("(none)")), texture_(std::move(texture)) {
    // A texture passed in wins over the one in the configuration.
    if (!texture_) texture_ = params_.texture;
    params_.texture.reset();  // the system's picture is texture_
    // Remembers whether the rate was given outright, because setMaxNumParticles must not discard
    // such a rate.
    rateFixed_ = params_.emissionRate.has_value();
    emitterX_ = params_.sourceX;
    emitterY_ = params_.sourceY;
    const std::uint64_t made = ++systemsMade();
    // The running count gives systems of the same name different salts. Passing a salt makes the
    // random stream repeatable, whatever was made before.
    setRandomSalt(randomSalt ? *randomSalt : nameHash(params_.name) ^ (made * 0x9E3779B97F4A7C15ull));
    setBlendMode(params_.blendMode);
    setTouchable(false);
    particles_.reserve(static_cast<std::size_t>(std::min(params_.maxParticles, 4096)));
}

PDParticleSystem::~PDParticleSystem() = default;

std::shared_ptr<PDParticleSystem> PDParticleSystem::fromFile(const std::filesystem::path& path,
                                                             std::shared_ptr<Texture> texture) {
    auto config = PexConfig::loadFile(path, texture == nullptr);
    // When loading gives nothing, the caller still gets a system, built on PexConfig::inert and
    // named after the file, and never a null pointer.
    if (!config) config = PexConfig::inert(path.stem().string());
    return std::make_shared<PDParticleSystem>(std::make_shared<const PexConfig>(std::move(*config)),
                                              std::move(texture));
}

void PDParticleSystem::setRandomSalt(std::uint64_t salt) { rng_ = Random::derived(salt); }

void PDParticleSystem::start() { start(params_.duration); }

void PDParticleSystem::start(double seconds) {
    if (isDisposed()) return;
    // Zero, negative and non-finite lengths all mean that emission goes on until stop().
    const double length = std::isfinite(seconds) && seconds > 0 ? seconds : kForever;
    // Starting again while emitting only moves the end, and the rhythm of the slots goes on. After
    // a stop, the first slot is now, not at some moment left over from before.
    if (!emitting_) nextEmit_ = clock_;
    emitting_ = true;
    emitEnd_ = clock_ + length;
}

void PDParticleSystem::stop(bool clearParticles) {
    // Particles already out live on and keep moving in advanceTime unless the caller asks for them
    // to be cleared.
    emitting_ = false;
    if (clearParticles && !particles_.empty()) {
        particles_.clear();
        DrawRevision::bump();
    }
}

double PDParticleSystem::emissionRate() const { return params_.effectiveEmissionRate(); }

void PDParticleSystem::setEmissionRate(double particlesPerSecond) {
    if (!accept(particlesPerSecond, "the emission rate")) return;
    params_.emissionRate = std::clamp(particlesPerSecond, 0.0, PexConfig::kMaxEmissionRate);
    rateFixed_ = true;
}

void PDParticleSystem::setMaxNumParticles(int count) {
    params_.maxParticles = std::clamp(count, 0, PexConfig::kMaxParticlesLimit);
    // A rate that was never given outright is emptied, which leaves effectiveEmissionRate to
    // settle it under the new count.
    if (!rateFixed_) params_.emissionRate.reset();
    // The list is in birth order, so cutting its tail drops the youngest particles.
    if (particles_.size() > static_cast<std::size_t>(params_.maxParticles))
        particles_.resize(static_cast<std::size_t>(params_.maxParticles));
}

void PDParticleSystem::setLifespan(double seconds) {
    // The bound keeps the configured lifespan above zero; emitParticle checks the drawn value
    // again before dividing by it.
    if (accept(seconds, "the lifespan")) params_.lifespan = std::clamp(seconds, 0.001, 1000.0);
}
void PDParticleSystem::setLifespanVariance(double seconds) {
    // A variance is a spread to either side, so its sign means nothing: -2 is stored as 2. The
    // other variance setters do the same.
    if (accept(seconds, "the lifespan variance")) params_.lifespanVariance = std::min(std::fabs(seconds), 1000.0);
}
void PDParticleSystem::setStartSize(double size) {
    if (accept(size, "the start size")) params_.startSize = std::clamp(size, 0.0, 4096.0);
}
void PDParticleSystem::setStartSizeVariance(double size) {
    if (accept(size, "the start size variance")) params_.startSizeVariance = std::min(std::fabs(size), 4096.0);
}
void PDParticleSystem::setEndSize(double size) {
    if (accept(size, "the end size")) params_.finishSize = std::clamp(size, 0.0, 4096.0);
}
void PDParticleSystem::setEndSizeVariance(double size) {
    if (accept(size, "the end size variance")) params_.finishSizeVariance = std::min(std::fabs(size), 4096.0);
}
void PDParticleSystem::setSpeed(double unitsPerSecond) {
    if (accept(unitsPerSecond, "the speed")) params_.speed = std::clamp(unitsPerSecond, -1e5, 1e5);
}
void PDParticleSystem::setSpeedVariance(double unitsPerSecond) {
    if (accept(unitsPerSecond, "the speed variance")) params_.speedVariance = std::min(std::fabs(unitsPerSecond), 1e5);
}
void PDParticleSystem::setEmitterXVariance(double units) {
    if (accept(units, "the emitter's horizontal spread")) params_.sourceVarianceX = std::min(std::fabs(units), 1e5);
}
void PDParticleSystem::setEmitAngle(double degrees) {
    // Stored in degrees, as are the other angles in params_; emitParticle converts to radians for
    // each particle.
    if (accept(degrees, "the emission angle")) params_.angle = std::clamp(degrees, -kBig, kBig);
}
void PDParticleSystem::setEmitAngleVariance(double degrees) {
    if (accept(degrees, "the emission angle variance")) params_.angleVariance = std::min(std::fabs(degrees), kBig);
}
void PDParticleSystem::setStartRotation(double degrees) {
    if (accept(degrees, "the start rotation")) params_.rotationStart = std::clamp(degrees, -kBig, kBig);
}
void PDParticleSystem::setStartRotationVariance(double degrees) {
    if (accept(degrees, "the start rotation variance"))
        params_.rotationStartVariance = std::min(std::fabs(degrees), kBig);
}
void PDParticleSystem::setEndRotation(double degrees) {
    if (accept(degrees, "the end rotation")) params_.rotationEnd = std::clamp(degrees, -kBig, kBig);
}
void PDParticleSystem::setEndRotationVariance(double degrees) {
    if (accept(degrees, "the end rotation variance")) params_.rotationEndVariance = std::min(std::fabs(degrees), kBig);
}
void PDParticleSystem::setRotatePerSecond(double degrees) {
    if (accept(degrees, "the turn a second")) params_.rotatePerSecond = std::clamp(degrees, -1e5, 1e5);
}
void PDParticleSystem::setGravity(double x, double y) {
    // Both parts are checked before either is written, so a bad y cannot leave half a change
    // behind.
    if (!accept(x, "the gravity") || !accept(y, "the gravity")) return;
    // Gravity is read at every step, so living particles feel a change at once. Size, speed and
    // angle settings reach only particles emitted later.
    params_.gravityX = std::clamp(x, -kBig, kBig);
    params_.gravityY = std::clamp(y, -kBig, kBig);
}
void PDParticleSystem::setEmitterPosition(double x, double y) {
    if (!accept(x, "the emitter position") || !accept(y, "the emitter position")) return;
    // Living particles of a radial emitter follow this move, because their place is worked out
    // from the emitter at every step. Those of a gravity emitter keep the birth point they copied.
    emitterX_ = std::clamp(x, -1e9, 1e9);
    emitterY_ = std::clamp(y, -1e9, 1e9);
}

// The age is the time from the particle's slot to the end of the frame. The order of the draws is
// part of the result: swapping two of them changes every particle that a given salt produces.
void PDParticleSystem::emitParticle(double age) {
    const PexConfig& c = params_;
    PDParticle p;
    p.lifespan = draw(c.lifespan, c.lifespanVariance);
    // Every draw below is made whether or not the particle lives, so a short-lived one does not
    // shift the stream of the next.
    p.x = draw(emitterX_, c.sourceVarianceX);
    p.y = draw(emitterY_, c.sourceVarianceY);
    p.startX = emitterX_;
    p.startY = emitterY_;
    const double angle = draw(c.angle, c.angleVariance) * kDegrees;
    const double speed = draw(c.speed, c.speedVariance);
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    // Radial particles start at the max radius and travel towards the min radius over their life.
    p.emitRadius = std::max(0.0, draw(c.maxRadius, c.maxRadiusVariance));
    const double minRadius = std::max(0.0, draw(c.minRadius, c.minRadiusVariance));
    p.emitRotation = angle;
    p.emitRotationDelta = draw(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegrees;
    p.radialAcceleration = draw(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = draw(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    const double startSize = std::max(0.0, draw(c.startSize, c.startSizeVariance));
    const double endSize = std::max(0.0, draw(c.finishSize, c.finishSizeVariance));
    const double startRotation = draw(c.rotationStart, c.rotationStartVariance) * kDegrees;
    const double endRotation = draw(c.rotationEnd, c.rotationEndVariance) * kDegrees;
    // Braces evaluate from left to right, so the channels are drawn as red, green, blue, alpha.
    // Plain function arguments would leave that order open.
    const PexColor s{draw(c.startColor.r, c.startColorVariance.r), draw(c.startColor.g, c.startColorVariance.g),
                     draw(c.startColor.b, c.startColorVariance.b), draw(c.startColor.a, c.startColorVariance.a)};
    const PexColor e{draw(c.finishColor.r, c.finishColorVariance.r), draw(c.finishColor.g, c.finishColorVariance.g),
                     draw(c.finishColor.b, c.finishColorVariance.b), draw(c.finishColor.a, c.finishColorVariance.a)};
    // The negated test also catches NaN, so everything below can divide by the lifespan.
    if (!(p.lifespan > 0) || age >= p.lifespan) return;

    const double life = p.lifespan;
    // Changes are kept as amounts per second: a size going from 20 to 4 over 2 seconds gets -8,
    // and stands at 12 after one second.
    p.emitRadiusDelta = (minRadius - p.emitRadius) / life;
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    p.rotation = startRotation;
    p.rotationDelta = (endRotation - startRotation) / life;
    p.r = s.r;
    p.g = s.g;
    p.b = s.b;
    p.a = s.a;
    p.dr = (e.r - s.r) / life;
    p.dg = (e.g - s.g) / life;
    p.db = (e.b - s.b) / life;
    p.da = (e.a - s.a) / life;
    if (c.emitterType == PexConfig::EmitterType::Radial) {
        // This replaces the scattered position drawn above. The particle sits opposite its angle:
        // at angle 0 and radius 100 it starts 100 units to the left of the emitter.
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    }
    // Brings the particle forward to the frame's end. One whose slot was 10 ms earlier is already
    // 10 ms along its path, so particles of one frame spread out and do not clump.
    advanceParticle(p, age, c, emitterX_, emitterY_);
    particles_.push_back(p);
}

void PDParticleSystem::advanceParticle(PDParticle& p, double seconds, const PexConfig& c, double emitterX,
                                       double emitterY) {
    // The step is cut to what is left of the life, so values do not run past their end: at age
    // 0.95 of 1 second, a step of 0.1 counts as 0.05.
    const double dt = std::min(seconds, p.lifespan - p.age);
    if (!(dt > 0)) return;
    p.age += dt;
    if (c.emitterType == PexConfig::EmitterType::Radial) {
        // The place follows from angle and radius alone; velocity, gravity and the two
        // accelerations play no part for radial emitters.
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius = std::max(0.0, p.emitRadius + p.emitRadiusDelta * dt);
        p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        // Radial acceleration pushes away from the birth point, tangential acceleration turns
        // around it, and gravity pulls everything the same way.
        const double dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero at the birth point, where the direction comes out as
        // zero and only gravity acts.
        const double dist = std::max(0.01, std::sqrt(dx * dx + dy * dy));
        const double ux = dx / dist, uy = dy / dist;
        // The tangent is the outward direction turned by a quarter, (-uy, ux): straight right of
        // the birth point, it pushes along positive y.
        const double ax = c.gravityX + ux * p.radialAcceleration - uy * p.tangentialAcceleration;
        const double ay = c.gravityY + uy * p.radialAcceleration + ux * p.tangentialAcceleration;
        // Velocity changes first and the position then uses the new velocity; swapping the two
        // would alter every path. The limits keep both finite under extreme settings.
        p.velocityX = std::clamp(p.velocityX + ax * dt, -1e7, 1e7);
        p.velocityY = std::clamp(p.velocityY + ay * dt, -1e7, 1e7);
        p.x = std::clamp(p.x + p.velocityX * dt, -1e9, 1e9);
        p.y = std::clamp(p.y + p.velocityY * dt, -1e9, 1e9);
    }
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.r += p.dr * dt;
    p.g += p.dg * dt;
    p.b += p.db * dt;
    p.a += p.da * dt;
}

void PDParticleSystem::advanceTime(double passedSeconds) {
    if (isDisposed() || !std::isfinite(passedSeconds) || !(passedSeconds > 0)) return;
    const double dt = passedSeconds;
    bool ranOut = false;

    // The living first; those that reach their end go, keeping the others in birth order.
    const std::size_t before = particles_.size();
    // This must come before emission, because new particles are brought to the frame's end as they
    // are made and would otherwise move twice.
    for (PDParticle& p : particles_) advanceParticle(p, dt, params_, emitterX_, emitterY_);
    std::erase_if(particles_, [](const PDParticle& p) { return p.age >= p.lifespan; });
    if (particles_.size() < before) ranOut = true;

    const double frameEnd = clock_ + dt;
    if (emitting_) {
        const double windowEnd = std::min(frameEnd, emitEnd_);
        const double rate = params_.effectiveEmissionRate();
        if (rate > 0) {
            // At 120 a second, a frame of 1/60 holds two slots, whose particles are 1/60 and 1/120
            // of a second old when the frame ends.
            const double interval = 1.0 / rate;
            const auto limit = static_cast<std::size_t>(params_.maxParticles);
            // Slots so old that their particles would already be dead are passed over without a
            // draw (a long frame after a stall), and no frame makes more than kMaxSlotsPerFrame.
            const double earliest = frameEnd - (params_.lifespan + params_.lifespanVariance);
            // Only whole intervals are skipped, which keeps the rhythm: from 0 towards 5.25 in
            // intervals of 0.5, ten are skipped and the next slot is at 5.
            if (nextEmit_ < earliest) nextEmit_ += std::floor((earliest - nextEmit_) / interval) * interval;
            int slots = 0;
            // A slot on the window's end, within the slack, is left to the next frame.
            while (nextEmit_ < windowEnd - kTimeSlack) {
                // Moving past the window keeps lost slots from coming back as a burst once there
                // is room. With 2.3 intervals left, three are skipped.
                if (particles_.size() >= limit || ++slots > kMaxSlotsPerFrame) {
                    // Full: the slots of the rest of this window are lost.
                    nextEmit_ += std::ceil((windowEnd - kTimeSlack - nextEmit_) / interval) * interval;
                    break;
                }
                emitParticle(frameEnd - nextEmit_);
                nextEmit_ += interval;
            }
        } else {
            // Keeps pace with time while the rate is zero, so raising it later does not release a
            // backlog.
            nextEmit_ = windowEnd;
        }
        if (frameEnd >= emitEnd_ - kTimeSlack) {
            emitting_ = false;
            // Emission may end in a frame where no particle dies, or with none left at all;
            // COMPLETE must still be able to go out then.
            ranOut = true;
        }
    }
    // Time also passes while nothing is emitted, and start() sets its slots by this clock.
    clock_ = frameEnd;
    // The frame in which the last particle vanishes counts as a change too, hence the look at the
    // number from before.
    if (before > 0 || !particles_.empty()) DrawRevision::bump();

    // Without ranOut an idle system would send COMPLETE every frame. The dispatch comes last
    // because a listener may restart or dispose of the system, and nothing after it touches the
    // state.
    if (ranOut && !emitting_ && particles_.empty()) {
        // A listener may take the system down; it stays alive until the dispatch is over.
        const auto keep = self();
        dispatchEventWith(std::string(Event::COMPLETE));
    }
}

void PDParticleSystem::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    if (particles_.empty() || !texture_ || texture_->isEmpty()) return;
    const double tw = texture_->width(), th = texture_->height();
    if (!(tw > 0) || !(th > 0)) return;
    // The picture centred on the particle, one texture width across at size tw.
    double ox = 0, oy = 0;
    if (const auto& f = texture_->frame()) {
        // A frame x of -3 moves the drawn part 3 units right within the full width, so a trimmed
        // picture still turns about the centre of the whole.
        ox = -f->x;
        oy = -f->y;
    }
    const Rectangle local{ox - tw / 2, oy - th / 2, texture_->contentWidth(), texture_->contentHeight()};
    const DisplayRenderer::Corners uv{texture_->uvAt(0, 0), texture_->uvAt(1, 0), texture_->uvAt(0, 1),
                                      texture_->uvAt(1, 1)};
    const std::shared_ptr<TextureSource>& source = texture_->source();
    for (const PDParticle& p : particles_) {
        const float a = alpha * static_cast<float>(std::clamp(p.a, 0.0, 1.0));
        // The negated tests also drop NaN, and particles that would not be seen cost no quad.
        if (!(a > 0) || !(p.size > 0)) continue;
        // One factor serves both directions and keeps the picture's shape: size 32 on a 64 by 128
        // texture gives 0.5, so 32 by 64.
        const double s = p.size / tw;
        // The scale is folded into the sine and cosine, so one matrix both turns and sizes the
        // quad.
        const double cs = std::cos(p.rotation) * s, sn = std::sin(p.rotation) * s;
        Matrix m(cs, sn, -sn, cs, p.x, p.y);
        m.concat(world);
        const std::uint32_t rgb =
            (std::uint32_t{channel(p.r)} << 16) | (std::uint32_t{channel(p.g)} << 8) | channel(p.b);
        renderer.addQuad(source, blend, m, local, uv, {rgb, rgb, rgb, rgb}, a);
    }
}

void PDParticleSystem::dispose() {
    particles_.clear();
    // Clearing alone keeps the memory, which would stay taken for as long as someone still holds
    // the disposed system.
    particles_.shrink_to_fit();
    emitting_ = false;
    texture_.reset();
    DisplayObject::dispose();
}

// True means that the name was recognised, even when the setter turned the value down. The
// particle count can be read but not set, so it answers false.
bool PDParticleSystem::setProperty(std::string_view name, double value) {
    if (name == "emitterX") setEmitterX(value);
    else if (name == "emitterY") setEmitterY(value);
    else if (name == "emitAngle") setEmitAngle(value);
    else if (name == "speed") setSpeed(value);
    else if (name == "emissionRate") setEmissionRate(value);
    else if (name == "maxNumParticles") {
        // NaN has to be stopped before the cast to int, where it would be undefined. Fractions are
        // cut off, so 10.9 becomes 10.
        if (!accept(value, "the particle count")) return true;
        setMaxNumParticles(
            static_cast<int>(std::clamp(value, 0.0, static_cast<double>(PexConfig::kMaxParticlesLimit))));
    } else if (name == "startSize") setStartSize(value);
    else if (name == "endSize") setEndSize(value);
    else if (name == "numParticles") return false;
    else return DisplayObject::setProperty(name, value);
    return true;
}

std::optional<double> PDParticleSystem::getProperty(std::string_view name) const {
    // Reads give the value after pinning, which may differ from the one that was set; the angle is
    // in degrees.
    if (name == "emitterX") return emitterX_;
    if (name == "emitterY") return emitterY_;
    if (name == "emitAngle") return params_.angle;
    if (name == "speed") return params_.speed;
    if (name == "emissionRate") return emissionRate();
    if (name == "maxNumParticles") return params_.maxParticles;
    if (name == "startSize") return params_.startSize;
    if (name == "endSize") return params_.finishSize;
    if (name == "numParticles") return static_cast<double>(particles_.size());
    return DisplayObject::getProperty(name);
}

std::vector<std::string> PDParticleSystem::propertyNames() const {
    auto names = DisplayObject::propertyNames();
    // These names must be kept in step with getProperty by hand.
    for (const char* n : {"emitterX", "emitterY", "emitAngle", "speed", "emissionRate", "maxNumParticles", "startSize",
                          "endSize", "numParticles"})
        names.emplace_back(n);
    return names;
}

}  // namespace gld
