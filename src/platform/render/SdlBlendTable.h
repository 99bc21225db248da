#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/BlendMode.h"

namespace gld {

// How an SDL renderer draws one of our blend modes.
struct SdlBlendChoice {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Upload un-premultiplied texture pixels and vertex colours (SDL's built-in modes expect them).
    bool straightPixels = false;
    // The renderer cannot draw the mode at all: its triangles are dropped.
    bool skip = false;
    // What the trace line and the docs call it ("SDL blend", "nothing", or the mode's own name).
    std::string drawnAs;
};

// Our blend equations are over premultiplied colours. A renderer that accepts custom blend modes
// gets them exactly (SDL_ComposeCustomBlendMode). One that refuses them (SDL's software renderer)
// draws the nearest of SDL's built-in modes instead, chosen here from the colour factors; the table
// is written out in docs/rendering.md.
class SdlBlendTable {
public:
    static SDL_BlendMode compose(const BlendFactors& factors);
    // The built-in substitutes to try, best first. The last one is always drawable (SDL's plain
    // blending, or skipping the triangles).
    static std::vector<SdlBlendChoice> fallbacks(const BlendFactors& factors);
};

}  // namespace gld
