/*
 * Lays out a text field by picking a face and size, breaking the text into lines, and giving each
 * visible line an anchor x and a baseline. Fonts are opened at whole pixel sizes, so widths and
 * heights measured in pixels are multiplied by a unit factor to get back to the field's
 * coordinates. A field that does not wrap may go through a second pass at a smaller size, and the
 * heights are taken from the font of the last pass.
 */
#include "platform/clips/ClipTextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TtfFont.h"
#include "platform/text/Utf8.h"

namespace gld {
namespace {

constexpr int kMaxPixelSize = 512;
constexpr int kMaxLineWidth = 1 << 20;
constexpr double kMinShrink = 0.5;

// Cuts at the end of a whole UTF-8 sequence, never inside one. With the limit of 8192 bytes, a
// three-byte character starting at 8190 would end at 8193, so the text is cut to 8190. Sanitizing
// comes first, as the cut relies on sequence lengths.
std::string capped(std::string_view utf8) {
    std::string text = Utf8::sanitize(utf8);
    if (text.size() <= ClipTextLayout::kMaxTextBytes) return text;
    std::size_t cut = 0;
    while (true) {
        const std::size_t len = Utf8::sequenceLength(text, cut);
        if (len == 0 || cut + len > ClipTextLayout::kMaxTextBytes) break;
        cut += len;
    }
    text.resize(cut);
    return text;
}

}  // namespace

ClipTextBlock ClipTextLayout::layOut(const ClipTextDeclaration& spec, std::string_view utf8) {
    FontRegistry& registry = FontRegistry::shared();
    registry.ensureRegistered();
    ClipTextBlock block;
    block.face = !spec.face.empty() && registry.hasFace(spec.face) ? spec.face : registry.defaultFace();
    // With no default face registered, the declared name is kept so that the block can still name
    // one.
    if (block.face.empty()) block.face = spec.face;
    block.size = spec.size > 0 ? spec.size : registry.nominalSize(block.face);
    if (!(block.size > 0)) block.size = 18;
    block.anchor = spec.align == TextAlign::Center ? "middle" : spec.align == TextAlign::Right ? "end" : "start";

    const std::string text = capped(utf8);
    // Face, size and anchor are already set here, because ClipWriter writes them even for a field
    // with no lines.
    if (text.empty()) return block;

    // A field that does not wrap shrinks its text to fit the box's width, down to half its size.
    std::shared_ptr<TtfFont> font;
    int px = 1;
    double unit = 1;
    std::vector<TextLine> lines;
    for (int pass = 0; pass < 2; ++pass) {
        px = static_cast<int>(std::clamp(std::lround(block.size), 1L, static_cast<long>(kMaxPixelSize)));
        // A size of 18.4 is measured at 18 pixels with a unit of about 1.022, and a size of 1024
        // at 512 pixels with a unit of 2.
        unit = block.size / px;  // units per pixel of the measuring font
        font = registry.font(block.face, px);

        // Without any font at all the lines are still broken, on an estimate of half an em a letter.
        const TextLayout::Measure widthOf = [&font, px](std::string_view s) -> int {
            if (s.empty()) return 0;
            if (font) return font->textWidth(s);
            std::size_t points = 0;
            for (std::size_t i = 0; i < s.size(); ++points) i += std::max<std::size_t>(1, Utf8::sequenceLength(s, i));
            // Ten characters at 18 pixels count as 90 pixels wide.
            return static_cast<int>(std::min<std::size_t>(points * static_cast<std::size_t>(px) / 2, kMaxLineWidth));
        };
        // 0 leaves the lines without a width limit. A wrapping field gets at least 1, so a very
        // narrow box is not mistaken for an unlimited one.
        int maxWidth = 0;
        if (spec.wrap && spec.box.width > 0) {
            maxWidth = static_cast<int>(
                std::clamp(std::floor(spec.box.width / unit), 1.0, static_cast<double>(kMaxLineWidth)));
        }
        lines = TextLayout::breakLines(text, maxWidth, widthOf);
        if (spec.wrap || !(spec.box.width > 0) || pass > 0) break;
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, widthOf(line.text));
        const double width = widest * unit;
        if (width <= spec.box.width) break;
        block.size *= std::max(kMinShrink, spec.box.width / width);
    }

    const double ascent = (font ? TTF_FontAscent(font->handle()) : px * 0.8) * unit;
    const double lineHeight = (font ? font->height() : px * 1.2) * unit;
    const double pitch = (font ? font->lineSkip() : px * 1.2) * unit + spec.leading;
    // Every line but the last adds the pitch, and the last adds its own height. Three lines of
    // height 20 and pitch 24 make 68, which in a centred box of height 100 starts 16 below its
    // top.
    const double blockHeight = lineHeight + pitch * static_cast<double>(lines.empty() ? 0 : lines.size() - 1);

    const ClipRect& box = spec.box;
    double top = box.y;
    // A block taller than its box gets a top above the box here, and so does one aligned to the
    // bottom. The loop below then drops the lines that end up wholly outside.
    if (spec.valign == TextVAlign::Center) top = box.y + (box.height - blockHeight) / 2;
    if (spec.valign == TextVAlign::Bottom) top = box.bottom() - blockHeight;
    const double x = spec.align == TextAlign::Center  ? box.x + box.width / 2
                     : spec.align == TextAlign::Right ? box.right()
                                                      : box.x;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double lineTop = top + pitch * static_cast<double>(i);
        // Blank lines are not written, but the index still counts them, so the lines after them
        // keep their places.
        if (lines[i].text.empty()) continue;
        if (box.height > 0 && (lineTop >= box.bottom() || lineTop + lineHeight <= box.y)) continue;
        block.lines.push_back({lines[i].text, x, lineTop + ascent});
    }
    return block;
}

}  // namespace gld
