#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"

namespace gld {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string face = "Albertus-Medium18";  // a registered face name
    float size = 18;                         // in stage units
    std::uint32_t color = 0x2b1d14;          // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool bold = false;
    bool wrap = true;                // break lines at the box width
    float leading = 0;               // extra space between lines
    std::uint32_t outlineColor = 0;  // 0xRRGGBB
    float outlineWidth = 0;          // 0: no outline
};

struct TextMetrics {
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
    int lines = 0;
};

// Turns text into pixels with the registered faces (FontRegistry::shared(); the font folder is
// registered on first use when nothing was registered before). Unknown faces fall back to the
// default face with a trace line; a missing font never stops the game. Text is UTF-8; malformed
// bytes draw as U+FFFD. Lines break at "\n" and, when `wrap` is on, at the box width (between
// words, or inside a word too long for a line of its own). A style size of 0 takes the face's
// nominal size. The outline is drawn around the glyphs, outside their fill.
class TextRasterizer {
public:
    // A bitmap of boxW × boxH (scaled by `scale` pixels per unit) with the text laid out inside.
    static Bitmap render(const TextStyle& style, std::string_view utf8, float boxW, float boxH, float scale = 1);
    // The size the text takes when laid out in a box boxW wide (boxW <= 0: no wrapping), in
    // units, measured at `scale` pixels per unit as render() would draw it.
    static TextMetrics measure(const TextStyle& style, std::string_view utf8, float boxW, float scale = 1);
};

}  // namespace gld
