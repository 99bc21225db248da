#pragma once
#include <cairo.h>

#include <memory>

#include "platform/render/Bitmap.h"

namespace gld {

// Owns a cairo image surface (ARGB32, premultiplied: the layout of gld::Bitmap).
class CairoSurface {
public:
    // The largest side a surface is made with; cairo itself refuses more than 32767.
    static constexpr int kMaxSide = 16384;

    CairoSurface() = default;
    // A surface that draws straight into the bitmap's pixels. The bitmap must outlive the
    // surface and keep its size while the surface lives. Not ok() for an empty or oversized bitmap.
    static CairoSurface over(Bitmap& bitmap);

    bool ok() const;
    cairo_surface_t* get() const { return surface_.get(); }
    // Makes cairo's drawing visible in the pixels.
    void flush() const;

private:
    struct Destroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::unique_ptr<cairo_surface_t, Destroy> surface_;
};

}  // namespace gld
