#pragma once
#include <memory>

#include "platform/render/Renderer.h"

namespace gld {

// A CPU renderer drawing into a w × h bitmap (SDL's software renderer on a surface). Used for
// screenshots and for render textures, so both work without a display.
class SoftwareRenderer : public Renderer {
public:
    static std::unique_ptr<SoftwareRenderer> create(int width, int height);
    // The pixels of the last finished frame (premultiplied ARGB).
    virtual Bitmap snapshot() const = 0;
};

}  // namespace gld
