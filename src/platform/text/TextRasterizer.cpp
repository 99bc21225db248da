#include "platform/text/TextRasterizer.h"

#include <cmath>

namespace gld {

// Placeholder layout until the font registry lands: an empty picture of the box's size.
Bitmap TextRasterizer::render(const TextStyle&, std::string_view, float boxW, float boxH, float scale) {
    return Bitmap(static_cast<int>(std::ceil(boxW * scale)), static_cast<int>(std::ceil(boxH * scale)));
}

TextMetrics TextRasterizer::measure(const TextStyle& style, std::string_view utf8, float) {
    TextMetrics m;
    m.width = static_cast<float>(utf8.size()) * style.size * 0.5f;
    m.height = style.size * 1.2f;
    m.lines = 1;
    return m;
}

}  // namespace gld
