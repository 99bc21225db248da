#pragma once
#include <cstdint>

namespace gld {

// A count of the changes to anything that is drawn: the display tree (objects added, removed or
// reordered, a position, scale, rotation, pivot, opacity, visibility, blend mode, colour, clip,
// texture, frame, text or particle that changed), the pixels of a texture, the stage's colour and
// visible area. The window loop draws a frame only when the count moved since the last frame it
// presented (or the window itself changed), so a still screen costs no drawing at all.
//
// The rule for every class that draws: whatever changes what render() would emit bumps the count,
// in the setter that makes the change and only when the value really differs. Caches filled while
// drawing (laid-out text, effect outputs) need not bump: the loop reads the count after drawing.
// A class that forgets a bump shows a stale picture in a window; the skipping tests draw every
// frame both ways and compare the pixels.
class DrawRevision {
public:
    static void bump() { ++value_; }
    static std::uint64_t current() { return value_; }

private:
    static inline std::uint64_t value_ = 0;
};

}  // namespace gld
