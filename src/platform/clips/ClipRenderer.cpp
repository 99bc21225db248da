/*
 * Turns a clip state into SVG text with ClipWriter, has the state parse that text into a librsvg
 * handle, and then measures its ink or paints it through cairo. Both paths look in the shared
 * ClipRasterCache first; the font revision is part of the keys, so fonts are registered before a
 * key is built. Measuring uses two keys, one made from the state and one from the SVG text, while
 * drawing caches only what starts on a blank bitmap. When librsvg refuses the text, the reason is
 * traced and the caller gets an empty rectangle or false.
 */
#include "platform/clips/ClipRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/base/Trace.h"
#include "platform/clips/CairoContext.h"
#include "platform/clips/CairoSurface.h"
#include "platform/clips/ClipRasterCache.h"
#include "platform/clips/ClipWriter.h"
#include "platform/text/FontRegistry.h"

namespace gld {
namespace {

// Limit for each viewport edge, in clip units. A nearly flat matrix has a tiny determinant, and
// dividing by it can push the edges out towards infinity.
constexpr double kMaxViewport = 1e9;

std::string named(const ClipState& state) {
    const std::string& n = state.document().name();
    return "clip '" + (n.empty() ? std::string("(empty)") : n) + "'";
}

// Takes the viewport in clip units, because the matrix set on the cairo context is what carries it
// onto the bitmap.
bool paint(const SvgHandle& handle, Bitmap& into, const ClipMatrix& m, const ClipRect& viewport, std::string& error) {
    const CairoSurface surface = CairoSurface::over(into);
    const CairoContext context(surface);
    if (!context.ok()) {
        error = "cairo could not draw into the bitmap";
        return false;
    }
    // The order of the arguments matters: cairo computes x' = a*x + c*y + tx and y' = b*x + d*y +
    // ty, the same mapping that viewportFor inverts.
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(context.get(), &cm);
    const bool ok = handle.render(context.get(), viewport, error);
    // cairo may hold drawing back until a flush, so the bitmap's pixels are complete only after
    // this.
    surface.flush();
    return ok;
}

// Appends the value's own bytes, a fixed length for each type, so no separator is needed. It suits
// plain scalars only: padding or a pointer inside T could give equal values different bytes.
template <typename T>
void putRaw(std::string& out, const T& v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Everything the SVG text of an instance is written from, for a state (not an SVG) to key its
// measure by: the document, the frame and what code set on each child. The same state writes the
// same text, so a state seen before is measured without writing or parsing anything.
std::string stateText(const ClipState& state) {
    std::string t = std::to_string(state.document().serial()) + "#" + std::to_string(state.frame());
    for (const auto& [path, c] : state.children()) {
        t += '\n';
        // The length goes ahead of the path, and further down ahead of the text, so bytes inside
        // either one cannot pass for the fields that follow. Without it two different states could
        // build the same key.
        putRaw(t, path.size());
        t += path;
        putRaw(t, c.frame);
        putRaw(t, c.visible);
        putRaw(t, c.scaleX);
        putRaw(t, c.tint);
        putRaw(t, c.alpha);
        // The flag tells a colour that was never set from one set to 0, which value_or(0) alone
        // would merge.
        putRaw(t, c.color.has_value());
        putRaw(t, c.color.value_or(0));
        putRaw(t, c.text.has_value());
        if (c.text) {
            putRaw(t, c.text->size());
            t += *c.text;
        }
    }
    return t;
}

}  // namespace

// Maps the four bitmap corners back through the inverse matrix and takes the box around them,
// which also covers rotation and skew. The determinant must not be zero. With a = d = 2, b = c =
// 0, tx = 10 and ty = 0, a 100 x 50 bitmap gives x from -5 to 45 and y from 0 to 25, so {-5, 0,
// 50, 25}.
ClipRect ClipRenderer::viewportFor(int width, int height, const ClipMatrix& m) {
    const double det = m.determinant();
    const std::array<std::array<double, 2>, 4> corners{
        {{0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}}};
    double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
    for (const auto& p : corners) {
        const double dx = p[0] - m.tx;
        const double dy = p[1] - m.ty;
        const double x = (m.d * dx - m.c * dy) / det;
        const double y = (-m.b * dx + m.a * dy) / det;
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    }
    l = std::clamp(l, -kMaxViewport, kMaxViewport);
    t = std::clamp(t, -kMaxViewport, kMaxViewport);
    r = std::clamp(r, -kMaxViewport, kMaxViewport);
    b = std::clamp(b, -kMaxViewport, kMaxViewport);
    // The floor keeps both sides above zero even when clamping has put two opposite edges on the
    // same limit.
    return {l, t, std::max(r - l, 1e-6), std::max(b - t, 1e-6)};
}

ClipRect ClipRenderer::bounds(const ClipState& state, const std::string& target, bool targetUnscaled) {
    FontRegistry::shared().ensureRegistered();
    ClipWriteOptions o;
    o.measure = true;
    o.viewport = state.document().viewBox();
    o.target = target;
    o.targetUnscaled = targetUnscaled;
    ClipRasterCache& cache = ClipRasterCache::shared();
    const std::uint64_t fonts = FontRegistry::shared().revision();
    // This key is tried first because it needs no SVG text. The font revision is in it since new
    // fonts can change how wide the text is.
    const std::string byState = ClipRasterCache::boundsKey(stateText(state), target, targetUnscaled, o.viewport, fonts);
    if (const auto known = cache.bounds(byState)) return *known;
    const std::string svg = ClipWriter::write(state, o);
    const std::string key = ClipRasterCache::boundsKey(svg, target, targetUnscaled, o.viewport, fonts);
    if (const auto known = cache.bounds(key)) {
        // Different states can write the same text: a new tint on a child changes the state key,
        // but measuring leaves tints out of the SVG. Storing the answer under the state key lets
        // the next call stop at the first lookup.
        cache.storeBounds(byState, *known);
        return *known;
    }
    // Failures are not kept, so that each one is traced where it happens.
    std::string error;
    const SvgHandle* handle = state.handleFor(svg, error);
    if (!handle) {
        Trace::line("clips: librsvg refused " + named(state) + " (" + error + ")");
        return {};
    }
    // The id is the one ClipWriter gives the target element when measuring, so the two names must
    // stay the same.
    const auto r = handle->inkBounds(target.empty() ? std::string() : std::string("#gld-target"), o.viewport, error);
    if (!r) {
        // A child that is not on the frames shown is simply not written.
        if (target.empty()) {
            Trace::line("clips: librsvg could not measure " + named(state) + " (" + error + ")");
        } else {
            // The empty rectangle is kept as the answer for this target, so asking again about a
            // child that is not shown costs one lookup.
            cache.storeBounds(key, {});
            cache.storeBounds(byState, {});
        }
        return {};
    }
    cache.storeBounds(key, *r);
    cache.storeBounds(byState, *r);
    return *r;
}

bool ClipRenderer::draw(const ClipState& state, Bitmap& target, const ClipMatrix& matrix, const ColorTransform& color,
                        bool smoothing) {
    // cairo works directly in the bitmap's memory, so the pixel count must match the sides
    // exactly. The sides are widened before they are multiplied, which keeps the product out of
    // int range trouble.
    if (target.empty() || target.width > CairoSurface::kMaxSide || target.height > CairoSurface::kMaxSide ||
        target.pixels.size() != static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height)) {
        Trace::line("clips: cannot draw " + named(state) + " into a bitmap of " + std::to_string(target.width) + " x " +
                    std::to_string(target.height));
        return false;
    }
    if (!matrix.finite()) {
        Trace::line("clips: cannot draw " + named(state) + " with a matrix that is not a number");
        return false;
    }
    // This has to come before viewportFor, which divides by the determinant.
    if (!matrix.invertible()) return true;  // flattened to nothing: nothing shows
    FontRegistry::shared().ensureRegistered();
    ClipWriteOptions o;
    o.smoothing = smoothing;
    o.viewport = viewportFor(target.width, target.height, matrix);
    const std::string svg = ClipWriter::write(state, o);
    // Onto a blank bitmap the result is the picture alone, the same each time for the same text.
    ClipRasterCache& cache = ClipRasterCache::shared();
    // Asked before anything is painted, since painting changes the answer, and remembered for the
    // store at the end. Over existing pixels the result depends on them too, and the key does not
    // hold them.
    const bool blank = ClipRasterCache::blank(target);
    std::string key;
    if (blank) {
        key = ClipRasterCache::pixelsKey(svg, target.width, target.height, matrix, color, smoothing,
                                         FontRegistry::shared().revision());
        if (cache.copyPixels(key, target)) return true;
    }
    std::string error;
    const SvgHandle* handle = state.handleFor(svg, error);
    bool ok = handle != nullptr;
    if (ok && color.identity()) {
        ok = paint(*handle, target, matrix, o.viewport, error);
    } else if (ok) {
        // The colour transform may touch only the clip's own pixels. The clip is therefore painted
        // alone on a bitmap of the same size, transformed there, and then laid over the target
        // with cairo's default "over" operator.
        Bitmap own(target.width, target.height);
        ok = paint(*handle, own, matrix, o.viewport, error);
        color.applyTo(own);
        const CairoSurface src = CairoSurface::over(own);
        const CairoSurface dst = CairoSurface::over(target);
        const CairoContext context(dst);
        if (ok && src.ok() && context.ok()) {
            cairo_set_source_surface(context.get(), src.get(), 0, 0);
            cairo_paint(context.get());
            dst.flush();
        }
    }
    if (!ok) {
        Trace::line("clips: librsvg could not draw " + named(state) + " (" + error + ")");
    } else if (blank) {
        cache.storePixels(key, target);
    }
    return ok;
}

}  // namespace gld
