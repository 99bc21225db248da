#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clips/ClipRect.h"
#include "platform/text/TextRasterizer.h"

namespace gld {

// What a drawn text field declares: its box (in the text element's own coordinates), how its
// lines sit in the box, its face and size, and the text and colour it shows until code sets them.
struct ClipTextDeclaration {
    ClipRect box;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    std::string face;  // empty: the registry's default face
    double size = 0;   // 0: the face's nominal size
    bool wrap = true;
    double leading = 0;  // extra space between lines
    std::string text;
    std::optional<std::uint32_t> color;  // the element's own fill, when it is a plain colour
};

}  // namespace gld
