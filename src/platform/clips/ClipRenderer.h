#pragma once
#include <string>

#include "platform/clips/ClipMatrix.h"
#include "platform/clips/ClipRect.h"
#include "platform/clips/ClipState.h"
#include "platform/clips/ColorTransform.h"
#include "platform/render/Bitmap.h"

namespace gld {

// Measures and draws clip instances with librsvg and cairo.
class ClipRenderer {
public:
    // The bounds of the whole current frame (empty target) or of the child at the target path,
    // in the clip's coordinates. Empty when nothing is drawn there.
    static ClipRect bounds(const ClipState& state, const std::string& target = {}, bool targetUnscaled = false);
    // Draws the state over the bitmap's pixels (see gld::Clip::draw).
    static bool draw(const ClipState& state, Bitmap& target, const ClipMatrix& matrix, const ColorTransform& color,
                     bool smoothing);
    // The part of the clip's plane that lands on a bitmap of width × height under the matrix.
    static ClipRect viewportFor(int width, int height, const ClipMatrix& matrix);
};

}  // namespace gld
