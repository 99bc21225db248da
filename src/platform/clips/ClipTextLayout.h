#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/ClipTextDeclaration.h"

namespace gld {

// A text field laid out for librsvg, which draws text but does not wrap it: the runtime breaks
// the text into lines with the same fonts and the same line breaking as gld::TextRasterizer, and
// places every line by itself (its anchor point and baseline in the field's coordinates).
struct ClipTextLine {
    std::string text;
    double x = 0;         // where the line's anchor sits (left edge, middle or right edge)
    double baseline = 0;  // y of its baseline
};

struct ClipTextBlock {
    std::string face;  // the registered face the lines are measured and drawn with
    double size = 18;
    std::string_view anchor = "start";  // SVG text-anchor: start, middle or end
    std::vector<ClipTextLine> lines;
};

class ClipTextLayout {
public:
    // Texts longer than this are cut (a text field never holds more).
    static constexpr std::size_t kMaxTextBytes = 8 * 1024;

    // Lines are broken at "\n" and, when the field wraps, wherever the next word would pass the
    // box width; they are measured at the field's own size, so a clip drawn at any scale keeps
    // the same lines. Lines that fall wholly outside a box with a height are left out.
    static ClipTextBlock layOut(const ClipTextDeclaration& spec, std::string_view utf8);
};

}  // namespace gld
