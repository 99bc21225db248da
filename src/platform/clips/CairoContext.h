#pragma once
#include <cairo.h>

#include <memory>

#include "platform/clips/CairoSurface.h"

namespace gld {

// Owns a cairo drawing context on a surface (which it keeps referenced while it lives).
class CairoContext {
public:
    explicit CairoContext(const CairoSurface& surface);

    bool ok() const;
    cairo_t* get() const { return context_.get(); }

private:
    struct Destroy {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    std::unique_ptr<cairo_t, Destroy> context_;
};

}  // namespace gld
