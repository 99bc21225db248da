#include "platform/render/SdlBlendTable.h"

namespace gld {
namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// Our Subtract is source minus destination, as in OpenGL; SDL's SUBTRACT is the same operation
// (its renderers map it to GL_FUNC_SUBTRACT), whatever its older header comments say.
SDL_BlendOperation sdlOp(BlendOp op) {
    switch (op) {
        case BlendOp::Add: return SDL_BLENDOPERATION_ADD;
        case BlendOp::Subtract: return SDL_BLENDOPERATION_SUBTRACT;
        case BlendOp::ReverseSubtract: return SDL_BLENDOPERATION_REV_SUBTRACT;
        case BlendOp::Min: return SDL_BLENDOPERATION_MINIMUM;
        case BlendOp::Max: return SDL_BLENDOPERATION_MAXIMUM;
    }
    return SDL_BLENDOPERATION_ADD;
}

SdlBlendChoice builtIn(SDL_BlendMode mode, bool straight) {
    SdlBlendChoice c;
    c.mode = mode;
    c.straightPixels = straight;
    switch (mode) {
        case SDL_BLENDMODE_NONE: c.drawnAs = "SDL none"; break;
        case SDL_BLENDMODE_BLEND: c.drawnAs = "SDL blend"; break;
        case SDL_BLENDMODE_ADD: c.drawnAs = "SDL add"; break;
        case SDL_BLENDMODE_MOD: c.drawnAs = "SDL mod"; break;
        case SDL_BLENDMODE_MUL: c.drawnAs = "SDL mul"; break;
        default: c.drawnAs = "SDL custom"; break;
    }
    c.drawnAs += straight ? " (straight alpha)" : " (premultiplied)";
    return c;
}

SdlBlendChoice nothing() {
    SdlBlendChoice c;
    c.skip = true;
    c.drawnAs = "nothing";
    return c;
}

}  // namespace

SDL_BlendMode SdlBlendTable::compose(const BlendFactors& f) {
    return SDL_ComposeCustomBlendMode(sdlFactor(f.srcColor), sdlFactor(f.dstColor), sdlOp(f.colorOp),
                                      sdlFactor(f.srcAlpha), sdlFactor(f.dstAlpha), sdlOp(f.alphaOp));
}

std::vector<SdlBlendChoice> SdlBlendTable::fallbacks(const BlendFactors& f) {
    using F = BlendFactor;
    const F s = f.srcColor, d = f.dstColor;
    // SDL's built-in modes, for a source colour S (straight), alpha A and destination D:
    //   BLEND  S·A + D·(1−A)    ADD  S·A + D    MOD  S·D    MUL  S·D + D·(1−A)    NONE  S
    // With straight pixels S·A is our premultiplied colour, so BLEND is exactly our normal mode and
    // ADD our add mode; with premultiplied pixels MUL is exactly our multiply mode. None of them
    // can lower the destination's alpha, so the modes that erase or mask have no substitute.
    if (f.colorOp != BlendOp::Add) return {builtIn(SDL_BLENDMODE_BLEND, true)};
    if (s == F::Zero && d == F::SrcColor) return {builtIn(SDL_BLENDMODE_MOD, false)};
    if (s == F::Zero) return {nothing()};                                                      // erase, mask
    if (s == F::One && d == F::OneMinusSrcAlpha) return {builtIn(SDL_BLENDMODE_BLEND, true)};  // normal
    if (s == F::SrcAlpha && d == F::OneMinusSrcAlpha) return {builtIn(SDL_BLENDMODE_BLEND, false)};
    if (s == F::One && d == F::One) return {builtIn(SDL_BLENDMODE_ADD, true)};  // add
    if (s == F::SrcAlpha && d == F::One) return {builtIn(SDL_BLENDMODE_ADD, false)};
    if (s == F::One && d == F::OneMinusSrcColor) return {builtIn(SDL_BLENDMODE_ADD, true)};  // screen: brighter
    if (s == F::DstColor && d == F::OneMinusSrcAlpha)                                        // multiply
        return {builtIn(SDL_BLENDMODE_MUL, false), builtIn(SDL_BLENDMODE_MOD, true)};
    if (s == F::DstColor && d == F::Zero) return {builtIn(SDL_BLENDMODE_MOD, false)};
    if (s == F::One && d == F::Zero) return {builtIn(SDL_BLENDMODE_NONE, false)};  // none
    return {builtIn(SDL_BLENDMODE_BLEND, true)};
}

}  // namespace gld
