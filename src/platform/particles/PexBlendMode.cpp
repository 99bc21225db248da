/*
 * Turns a pair of OpenGL blend constants into a blend mode id for the renderer. Both numbers are
 * first translated to factors, the source factor is adapted to premultiplied pictures, and the
 * result is compared with the built-in modes. Only when none fits is a mode registered, with alpha
 * factors derived from the colour ones.
 */
#include "platform/particles/PexBlendMode.h"

#include <string>

namespace gld {
namespace {

// Factors that are not colour factors pass through unchanged, so a source of One stays One in the
// alpha equation too.
BlendFactor alphaFactorFor(BlendFactor f) {
    switch (f) {
        case BlendFactor::SrcColor: return BlendFactor::SrcAlpha;
        case BlendFactor::OneMinusSrcColor: return BlendFactor::OneMinusSrcAlpha;
        case BlendFactor::DstColor: return BlendFactor::DstAlpha;
        case BlendFactor::OneMinusDstColor: return BlendFactor::OneMinusDstAlpha;
        default: return f;
    }
}

}  // namespace

std::optional<BlendFactor> PexBlendMode::factorFromGl(int gl) {
    switch (gl) {
        case kGlZero: return BlendFactor::Zero;
        case kGlOne: return BlendFactor::One;
        case kGlSrcColor: return BlendFactor::SrcColor;
        case kGlOneMinusSrcColor: return BlendFactor::OneMinusSrcColor;
        case kGlSrcAlpha: return BlendFactor::SrcAlpha;
        case kGlOneMinusSrcAlpha: return BlendFactor::OneMinusSrcAlpha;
        case kGlDstAlpha: return BlendFactor::DstAlpha;
        case kGlOneMinusDstAlpha: return BlendFactor::OneMinusDstAlpha;
        case kGlDstColor: return BlendFactor::DstColor;
        case kGlOneMinusDstColor: return BlendFactor::OneMinusDstColor;
        default: return std::nullopt;
    }
}

BlendModes::Id PexBlendMode::modeFor(int glSource, int glDestination) {
    const auto src = factorFromGl(glSource);
    const auto dst = factorFromGl(glDestination);
    if (!src || !dst) return BlendModes::kNormal;
    // The pictures already carry their alpha in their colours.
    const BlendFactor srcColor = *src == BlendFactor::SrcAlpha ? BlendFactor::One : *src;
    // Only the source is adapted: 770/770 becomes One with SrcAlpha as destination, since the
    // destination factor scales what is already drawn.
    const BlendFactor dstColor = *dst;
    // Only the built-in modes are looked at: a mode someone else registered may change later.
    for (const char* builtIn : {"normal", "add", "screen", "multiply", "none", "erase", "mask", "maskinverted"}) {
        const auto id = BlendModes::find(builtIn);
        if (!id) continue;
        const BlendFactors& f = BlendModes::factors(*id);
        // Alpha factors are not compared, so a built-in mode keeps its own; the first match in
        // list order wins.
        if (f.colorOp == BlendOp::Add && f.srcColor == srcColor && f.dstColor == dstColor) return *id;
    }
    BlendFactors factors;
    factors.srcColor = srcColor;
    factors.dstColor = dstColor;
    factors.srcAlpha = alphaFactorFor(srcColor);
    factors.dstAlpha = alphaFactorFor(dstColor);
    // The name uses the document's numbers, not the adapted factors.
    return BlendModes::registerMode("pex_" + std::to_string(glSource) + "_" + std::to_string(glDestination), factors);
}

}  // namespace gld
