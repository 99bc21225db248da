#pragma once
#include <memory>
#include <string>

#include "platform/clips/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/render/Bitmap.h"

namespace gld {

// What turning a drawn clip into pictures needs of it: stepping its frames, its own transform and
// colour transform, the bounds of the frame shown and drawing that frame into a bitmap. The SVG
// clips of the game come through DrawnClip; tests may give shapes of their own.
class RasterClip {
public:
    virtual ~RasterClip() = default;

    // The frames of its timeline (at least 1).
    virtual int totalFrames() const = 0;
    // Shows frame n, counted from 1.
    virtual void gotoAndStop(int frame) = 0;

    // Where the clip stands in its parent: scale, rotation, skew and position. Pictures of a clip
    // with a transform carry it (a clip scaled to 0.5 gives half-size pictures).
    virtual Matrix transform() const = 0;
    virtual ColorTransform colorTransform() const { return {}; }

    // The bounds of what the frame shown draws, through `m` (the clip's units to the target's).
    // Empty when it draws nothing.
    virtual Rectangle bounds(const Matrix& m) const = 0;
    // Draws the frame shown into `target` through `m` (clip units to the bitmap's pixels), with a
    // colour transform and smoothing on or off.
    virtual void draw(Bitmap& target, const Matrix& m, const ColorTransform& colors, bool smoothing) const = 0;

    // A copy standing at the frame shown, to draw that frame later, or null when the clip cannot be
    // copied (its frames are then drawn at once).
    virtual std::shared_ptr<const RasterClip> snapshot() const { return nullptr; }

    // The clip's class name, for trace lines.
    virtual std::string className() const = 0;
};

}  // namespace gld
