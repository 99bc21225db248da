/*
 * Makes a cairo context only for a usable surface; otherwise the pointer stays null and ok() is
 * false.
 */
#include "platform/clips/CairoContext.h"

namespace gld {

CairoContext::CairoContext(const CairoSurface& surface) {
    if (surface.ok()) context_.reset(cairo_create(surface.get()));
}

bool CairoContext::ok() const { return context_ && cairo_status(context_.get()) == CAIRO_STATUS_SUCCESS; }

}  // namespace gld
