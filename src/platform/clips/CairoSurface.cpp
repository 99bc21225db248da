/*
 * Wraps a bitmap's own pixel memory as a cairo image surface without copying it. A bitmap that
 * fails a check gives a surface holding null, so callers test ok() before drawing and call flush()
 * before they read the pixels.
 */
#include "platform/clips/CairoSurface.h"

namespace gld {

CairoSurface CairoSurface::over(Bitmap& bitmap) {
    CairoSurface s;
    if (bitmap.empty() || bitmap.width > kMaxSide || bitmap.height > kMaxSide) return s;
    const std::size_t need = static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    // cairo writes height * stride bytes through the raw pointer, so a vector with fewer pixels
    // than the sides promise would be overrun.
    if (bitmap.pixels.size() != need) return s;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bitmap.width);
    if (stride != bitmap.width * 4) return s;  // gld::Bitmap rows are packed
    s.surface_.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                                         CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, stride));
    return s;
}

bool CairoSurface::ok() const { return surface_ && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }

void CairoSurface::flush() const {
    if (surface_) cairo_surface_flush(surface_.get());
}

}  // namespace gld
