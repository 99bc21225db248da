/*
 * Draws styled text into a bitmap and measures it. Both jobs start from layOut, which turns style
 * and text into fonts, broken lines and block sizes in pixels. render then places the block
 * vertically and each line horizontally, and drawLine blends the glyphs into premultiplied pixels;
 * measure only divides the block size back into units. Fonts come from the shared FontRegistry,
 * which layOut makes sure is filled before it asks for one.
 */
#include "platform/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TtfFont.h"
#include "platform/text/Utf8.h"

namespace gld {
namespace {

constexpr std::size_t kMaxTextBytes = 8 * 1024;  // a text field never holds more; longer texts are cut
constexpr int kMaxBitmapSide = 4096;             // a text field at 2x on the biggest stage stays well within
constexpr int kMaxLineWidth = 8192;
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 64;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The inner clamp keeps the value within even a 32-bit long before lround sees it. Halves round
// away from zero, so 13.5 becomes 14; NaN and infinities give lo.
int roundedClamped(double v, int lo, int hi) {
    if (!std::isfinite(v)) return lo;
    return static_cast<int>(
        std::clamp(std::lround(std::clamp(v, -1e9, 1e9)), static_cast<long>(lo), static_cast<long>(hi)));
}

int ceilClamped(double v, int lo, int hi) {
    if (!std::isfinite(v)) return lo;
    return static_cast<int>(
        std::clamp(std::ceil(std::clamp(v, -1e9, 1e9)), static_cast<double>(lo), static_cast<double>(hi)));
}

// The result is never 0, so measure can divide by it.
float saneScale(float scale) { return std::isfinite(scale) && scale > 0 ? std::clamp(scale, 0.01f, 16.0f) : 1.0f; }

struct Layout {
    std::shared_ptr<TtfFont> fill;
    std::shared_ptr<TtfFont> outline;  // same face drawn with its outline; null without one
    int outlinePx = 0;
    std::vector<TextLine> lines;
    int pitch = 0;   // baseline to baseline
    int lineH = 0;   // one line, outline included
    int blockW = 0;  // widest line, outline included
    int blockH = 0;  // all lines, outline included
};

// The cut of `text` to at most kMaxTextBytes, at a code point boundary.
std::string cappedText(std::string_view utf8) {
    // Sanitising comes before the size check because it can lengthen the text: one bad byte
    // becomes three.
    std::string text = Utf8::sanitize(utf8);
    if (text.size() > kMaxTextBytes) {
        std::size_t cut = 0;
        while (true) {
            const std::size_t len = Utf8::sequenceLength(text, cut);
            // A three-byte character at byte 8190 would end at 8193, past 8192, so the cut stays
            // at 8190.
            if (len == 0 || cut + len > kMaxTextBytes) break;
            cut += len;
        }
        Trace::once("text: a text of more than 8 KiB was cut to fit a text field");
        text.resize(cut);
    }
    return text;
}

Layout layOut(const TextStyle& style, std::string_view utf8, double boxWpx, float scale) {
    Layout lay;
    FontRegistry& registry = FontRegistry::shared();
    registry.ensureRegistered();
    const float size = std::isfinite(style.size) && style.size > 0 ? style.size : registry.nominalSize(style.face);
    const int px = roundedClamped(static_cast<double>(size) * scale, 1, kMaxPixelSize);
    if (std::isfinite(style.outlineWidth) && style.outlineWidth > 0) {
        lay.outlinePx = roundedClamped(static_cast<double>(style.outlineWidth) * scale, 1, kMaxOutline);
    }
    lay.fill = registry.font(style.face, px, 0, style.bold);
    if (!lay.fill) return lay;
    if (lay.outlinePx > 0) lay.outline = registry.font(style.face, px, lay.outlinePx, style.bold);

    const int extra = 2 * lay.outlinePx;
    const TtfFont& font = *lay.fill;
    // Widths come from the fill font plus the outline on both sides, so wrapping leaves room for
    // it: 50 pixels of text with a 2 pixel outline count as 54.
    const TextLayout::Measure widthOf = [&font, extra](std::string_view s) {
        return s.empty() ? 0 : font.textWidth(s) + extra;
    };
    const std::string text = cappedText(utf8);
    // 0 turns wrapping off, which is how measure asks for an unbounded width.
    const int maxWidth = style.wrap ? roundedClamped(boxWpx, 0, kMaxLineWidth) : 0;
    // breakLines would give one empty line here; returning early makes an empty text measure as no
    // lines and no height.
    if (text.empty()) return lay;
    lay.lines = TextLayout::breakLines(text, maxWidth, widthOf);

    const int leadingPx = roundedClamped(static_cast<double>(style.leading) * scale, -kMaxBitmapSide, kMaxBitmapSide);
    lay.pitch = font.lineSkip() + leadingPx;
    lay.lineH = font.height() + extra;
    for (const TextLine& line : lay.lines) lay.blockW = std::max(lay.blockW, line.width);
    const long n = static_cast<long>(lay.lines.size());
    // Three lines of height 20 at pitch 24 take 20 + 2 * 24 = 68. A negative leading can push the
    // sum below 0, hence the lower bound.
    lay.blockH = static_cast<int>(
        std::clamp(lay.lineH + (n - 1) * static_cast<long>(lay.pitch), 0L, static_cast<long>(kMaxLineWidth) * 64));
    return lay;
}

// Draws `text` with `font` and lays it over `dst` with its top-left at (x, y), source over.
void drawLine(Bitmap& dst, const TtfFont& font, const std::string& text, std::uint32_t rgb, int x, int y) {
    const SDL_Color color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                          static_cast<Uint8>(rgb & 0xFF), 255};
    Surface drawn(TTF_RenderUTF8_Blended(font.handle(), text.c_str(), color));
    if (!drawn) {
        Trace::once(std::string("text: SDL_ttf could not draw a line (") + TTF_GetError() + ")");
        return;
    }
    Surface argb;
    if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb.reset(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) return;
    }
    SDL_Surface* s = argb ? argb.get() : drawn.get();
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    // The part of the surface that falls inside dst: with x = -5 the first 5 columns are skipped,
    // and with x = 90 in a width of 100 at most 10 are drawn.
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(s->w, dst.width - x);
    const int y1 = std::min(s->h, dst.height - y);
    const auto* base = static_cast<const unsigned char*>(s->pixels);
    for (int sy = y0; sy < y1; ++sy) {
        const unsigned char* row = base + static_cast<std::ptrdiff_t>(sy) * s->pitch;
        for (int sx = x0; sx < x1; ++sx) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(sx) * 4, sizeof p);
            const std::uint32_t a = p >> 24;
            if (a == 0) continue;
            // SDL_ttf gives straight alpha, while the blend below works on premultiplied colour.
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100.
            const auto premul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            const std::uint32_t r = premul((p >> 16) & 0xFF);
            const std::uint32_t g = premul((p >> 8) & 0xFF);
            const std::uint32_t b = premul(p & 0xFF);
            const std::size_t at = static_cast<std::size_t>(y + sy) * static_cast<std::size_t>(dst.width) +
                                   static_cast<std::size_t>(x + sx);
            const std::uint32_t d = dst.pixels[at];
            const std::uint32_t keep = 255 - a;
            // src is at most a and the second term at most keep, so no channel passes 255 and
            // spills into its neighbour. Alpha 128 over 255 gives 128 + 127 = 255.
            const auto over = [keep](std::uint32_t src, std::uint32_t dc) { return src + (dc * keep + 127) / 255; };
            dst.pixels[at] = (over(a, d >> 24) << 24) | (over(r, (d >> 16) & 0xFF) << 16) |
                             (over(g, (d >> 8) & 0xFF) << 8) | over(b, d & 0xFF);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace

Bitmap TextRasterizer::render(const TextStyle& style, std::string_view utf8, float boxW, float boxH, float scale) {
    scale = saneScale(scale);
    const int w = ceilClamped(static_cast<double>(boxW) * scale, 0, kMaxBitmapSide);
    const int h = ceilClamped(static_cast<double>(boxH) * scale, 0, kMaxBitmapSide);
    Bitmap out(w, h);
    if (out.empty()) return out;
    const Layout lay = layOut(style, utf8, w, scale);
    if (!lay.fill || lay.lines.empty()) return out;

    int y = 0;
    if (style.valign == TextVAlign::Center) {
        // Negative when the text is taller than the box; the excess is then clipped evenly at top
        // and bottom.
        y = (h - lay.blockH) / 2;
    } else if (style.valign == TextVAlign::Bottom) {
        y = h - lay.blockH;
    }
    for (const TextLine& line : lay.lines) {
        const int top = y;
        // Moves on before the skips below, so a line that is not drawn still takes up its place.
        y += lay.pitch;
        if (line.text.empty() || top >= h || top + lay.lineH <= 0) continue;
        if (line.width > kMaxLineWidth) {
            Trace::once("text: a line wider than 8192 pixels was left out");
            continue;
        }
        int x = 0;
        if (style.align == TextAlign::Center) {
            x = (w - line.width) / 2;
        } else if (style.align == TextAlign::Right) {
            x = w - line.width;
        }
        // The outline goes first so that the fill covers its inner part. The outlined glyphs reach
        // outlinePx further on each side, hence the shift of the fill.
        if (lay.outline) drawLine(out, *lay.outline, line.text, style.outlineColor, x, top);
        drawLine(out, *lay.fill, line.text, style.color, x + lay.outlinePx, top + lay.outlinePx);
    }
    return out;
}

TextMetrics TextRasterizer::measure(const TextStyle& style, std::string_view utf8, float boxW, float scale) {
    scale = saneScale(scale);
    // Rounded up as in render, so a very narrow box stays at least 1 and is not taken for no
    // wrapping.
    const double boxWpx = std::isfinite(boxW) && boxW > 0 ? std::ceil(static_cast<double>(boxW) * scale) : 0.0;
    const Layout lay = layOut(style, utf8, boxWpx, scale);
    TextMetrics m;
    m.lines = static_cast<int>(lay.lines.size());
    m.width = static_cast<float>(lay.blockW) / scale;
    m.height = static_cast<float>(lay.blockH) / scale;
    return m;
}

}  // namespace gld
