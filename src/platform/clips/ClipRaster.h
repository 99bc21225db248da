#pragma once
#include "platform/clips/Clip.h"
#include "platform/clips/ClipMatrix.h"
#include "platform/render/Bitmap.h"

namespace gld {

// A clip drawn once into a CPU picture whose pixels start opaque white, so every spot the clip
// leaves empty reads as white (0xFFFFFF): palettes read back at a touch, ground textures drawn once.
class ClipRaster {
public:
    // Sizes are kept within 1..16384 a side (traced); a clip that cannot be drawn leaves the white.
    static Bitmap overWhite(const Clip& clip, int width, int height, const ClipMatrix& matrix = {});
    // At the clip's own width and height (whole units of its current frame's bounds), drawn from
    // its origin as it stands; an empty clip gives an empty picture.
    static Bitmap overWhiteAtOwnSize(const Clip& clip);
};

}  // namespace gld
