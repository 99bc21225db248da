#pragma once
#include <string>

#include "platform/clips/ClipRect.h"
#include "platform/clips/ClipState.h"

namespace gld {

struct ClipWriteOptions {
    // For measuring: opacity, filters and masks are left out, so that librsvg measures shapes
    // rather than the offscreen layers it would make for them (the old runtime's bounds left
    // filters out as well).
    bool measure = false;
    bool smoothing = true;
    // The emitted root's viewBox, which librsvg is given as the viewport (so the clip's own
    // coordinates reach cairo unchanged). librsvg clips offscreen layers to it.
    ClipRect viewport;
    // Measuring one child: its path. It is written with id "gld-target" and even when hidden.
    std::string target;
    bool targetUnscaled = false;  // write the target at a horizontal scale of 1
};

// Writes the SVG text librsvg gets for a clip instance: only the frames being shown (of the clip
// and of every child with frames), hidden children left out, widths, tints, alphas and text
// fields applied, embedded clips written in place with their ids made unique.
class ClipWriter {
public:
    static std::string write(const ClipState& state, const ClipWriteOptions& options);
};

}  // namespace gld
