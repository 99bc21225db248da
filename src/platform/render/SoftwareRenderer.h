#pragma once
#include <memory>

#include "platform/render/Renderer.h"

namespace gld {

// A CPU renderer drawing into a w × h bitmap (SDL's software renderer on a surface). Used for
// screenshots and for render textures, so both work without a display (no SDL video driver needed).
class SoftwareRenderer : public Renderer {
public:
    // Never null. Sizes below 1 or above 16384 give a renderer that draws nothing and whose
    // snapshot is empty (traced).
    static std::unique_ptr<SoftwareRenderer> create(int width, int height);
    // The pixels of the last finished frame (premultiplied ARGB) when taken between frames; taken
    // during a frame, everything drawn so far.
    virtual Bitmap snapshot() const = 0;

    // Starts a frame over a copy of `start` instead of a cleared canvas (a render texture that keeps
    // what was drawn before). A bitmap of another size is copied where it overlaps; the rest is cleared.
    virtual void beginFrameOver(const Bitmap& start) {
        (void)start;
        beginFrame(0);
    }
    // The canvas in pixels (0 × 0 for a refused size).
    virtual int width() const { return 0; }
    virtual int height() const { return 0; }
};

}  // namespace gld
