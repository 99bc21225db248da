#pragma once
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clips/ClipRect.h"

namespace gld {

// Owns a librsvg handle made from SVG text held in memory. The handle has no base file, so
// librsvg resolves no relative reference and loads no file; the text given to it has already
// been stripped of external references by the clip runtime.
class SvgHandle {
public:
    SvgHandle() = default;
    // Parses the text; not ok() with the reason in `error` when librsvg refuses it.
    static SvgHandle fromText(std::string_view svg, std::string& error);

    bool ok() const { return handle_ != nullptr; }
    // The ink rectangle (strokes included) of the element with the id ("#name"), or of the whole
    // document for an empty id, with the document's viewBox mapped onto `viewport`. Empty when
    // nothing is drawn; nullopt with the reason in `error` when librsvg fails (an unknown id too).
    std::optional<ClipRect> inkBounds(const std::string& id, const ClipRect& viewport, std::string& error) const;
    // Draws the document through the context's current matrix with its viewBox mapped onto
    // `viewport`. False with the reason in `error` when librsvg fails.
    bool render(cairo_t* context, const ClipRect& viewport, std::string& error) const;

private:
    struct Unref {
        void operator()(RsvgHandle* h) const { g_object_unref(h); }
    };
    std::unique_ptr<RsvgHandle, Unref> handle_;
};

}  // namespace gld
