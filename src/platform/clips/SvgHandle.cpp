/*
 * Parses SVG text into a librsvg handle, then measures or draws it against a viewport the caller
 * supplies. Failures show in the returned value, with the reason in error. On success error is
 * left as it was, so callers must test the result and not the string.
 */
#include "platform/clips/SvgHandle.h"

#include <cmath>

#include "platform/clips/GlibError.h"

namespace gld {
namespace {

RsvgRectangle toRsvg(const ClipRect& r) { return RsvgRectangle{r.x, r.y, r.width, r.height}; }

}  // namespace

SvgHandle SvgHandle::fromText(std::string_view svg, std::string& error) {
    SvgHandle h;
    if (svg.empty()) {
        error = "no SVG text";
        return h;
    }
    GlibError e;
    h.handle_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), e.out()));
    if (!h.handle_) error = e.message();
    return h;
}

std::optional<ClipRect> SvgHandle::inkBounds(const std::string& id, const ClipRect& viewport,
                                             std::string& error) const {
    if (!handle_) {
        error = "no document";
        return std::nullopt;
    }
    const RsvgRectangle vp = toRsvg(viewport);
    RsvgRectangle ink{0, 0, 0, 0};
    RsvgRectangle logical{0, 0, 0, 0};
    GlibError e;
    // A null id asks librsvg for the whole document, which is why an empty string is not passed on
    // as it is.
    if (!rsvg_handle_get_geometry_for_layer(handle_.get(), id.empty() ? nullptr : id.c_str(), &vp, &ink, &logical,
                                            e.out())) {
        error = e.message();
        return std::nullopt;
    }
    ClipRect r{ink.x, ink.y, ink.width, ink.height};
    // Geometry that is not finite counts as nothing drawn: a success with a default ClipRect, not
    // nullopt, and error stays untouched.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return ClipRect{};
    if (r.empty()) return ClipRect{};
    return r;
}

bool SvgHandle::render(cairo_t* context, const ClipRect& viewport, std::string& error) const {
    if (!handle_ || !context) {
        error = "no document";
        return false;
    }
    const RsvgRectangle vp = toRsvg(viewport);
    GlibError e;
    if (!rsvg_handle_render_document(handle_.get(), context, &vp, e.out())) {
        error = e.message();
        return false;
    }
    return true;
}

}  // namespace gld
