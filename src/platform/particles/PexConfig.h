#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Texture.h"
#include "platform/particles/PexColor.h"
#include "platform/render/BlendMode.h"

namespace gld {

// One emitter configuration: the parameters of a Particle Designer document (.pex XML, root
// <particleEmitterConfig>). Angles are in degrees as the documents hold them (0 points right, 90
// points down the screen), lengths in stage units, times in seconds; every "...Variance" is a
// plus-or-minus spread drawn anew for each particle.
//
// Documents are hostile input: a key that is missing, has no number or holds a value outside its
// sane range falls back to the default below or is pinned into range (traced, naming the file),
// keys are matched without regard to case, and the spellings other tools write are accepted
// (particleLifespan, FinishParticleSizeVariance, radialAccelVariance, ...). Unknown keys are
// ignored.
struct PexConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };

    // Hard limits whatever a document says.
    static constexpr int kMaxParticlesLimit = 16384;
    static constexpr double kMaxEmissionRate = 100000;
    static constexpr std::size_t kMaxDocumentBytes = 8u << 20;

    std::string name;  // the document's name in traces (its file name without .pex)

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;
    double angle = 0, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double sourceX = 0, sourceY = 0;  // the emitter's first position
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double startSize = 16, startSizeVariance = 0;
    double finishSize = 16, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    PexColor startColor{}, startColorVariance{0, 0, 0, 0};
    PexColor finishColor{}, finishColorVariance{0, 0, 0, 0};
    // Radial emitters: particles start maxRadius from the emitter and close in to minRadius while
    // turning rotatePerSecond degrees a second around it.
    double maxRadius = 0, maxRadiusVariance = 0;
    double minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // Seconds of emission for start() without a duration; -1 (or anything not above 0): forever.
    double duration = -1;
    // Particles a second when the document gives one; otherwise the rate is derived as
    // maxParticles / lifespan, so that a full budget is alive at once.
    std::optional<double> emissionRate;
    // The OpenGL blend factors of the document (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA by default)
    // and the blend mode they come to over our premultiplied pixels.
    int blendFuncSource = 0x0302;
    int blendFuncDestination = 0x0303;
    BlendModes::Id blendMode = BlendModes::kNormal;

    // The document's picture: <texture name="..."/> and, when it was embedded (data="...") or
    // found beside the file, the picture itself (null otherwise).
    std::string textureName;
    std::shared_ptr<Texture> texture;

    // The particles a second this configuration emits.
    double effectiveEmissionRate() const;

    // Reads a document. Nothing (and a trace naming `sourceName`) when it is not well-formed XML,
    // its root is not a particle emitter configuration, or it is too large. An embedded picture
    // that cannot be decoded is traced and left out; the rest of the document still counts.
    static std::optional<PexConfig> parse(std::string_view xml, std::string_view sourceName);
    // Reads a .pex file (at most kMaxDocumentBytes). With `loadTexture`, a picture that the
    // document names but does not embed is loaded from a PNG of that name beside the file.
    static std::optional<PexConfig> loadFile(const std::filesystem::path& path, bool loadTexture = true);
    // A configuration that never emits (what a system made from a bad file runs).
    static PexConfig inert(std::string name);
};

}  // namespace gld
