#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/DrawRevision.h"

namespace gld {

// The pixels of one GPU texture and the backend's handle for it. The display tree's Texture and
// SubTexture refer to a TextureSource; a backend uploads it on first use and keeps its handle in
// `backendHandle` (released with the source). Reference counted through shared_ptr.
//
// A source may be made with its size and a painter instead of its pixels: the painter runs the
// first time the pixels are asked for (a backend's upload, a screenshot, a read-back), so a
// picture that is never drawn, as in headless play, never costs its rasterising.
class TextureSource {
public:
    // Makes the pixels of a painted source; it returns a bitmap of the size the source was given.
    using Painter = std::function<Bitmap()>;

    explicit TextureSource(Bitmap bitmap, bool smoothing = true)
        : bitmap_(std::move(bitmap)), smoothing_(smoothing), serial_(nextSerial()) {}
    // A source of width × height whose pixels `painter` makes when first asked for. A painter that
    // fails (throws, or returns another size) leaves the source transparent, with a trace.
    TextureSource(int width, int height, Painter painter, bool smoothing = true);

    int width() const { return painter_ ? width_ : bitmap_.width; }
    int height() const { return painter_ ? height_ : bitmap_.height; }
    const Bitmap& bitmap() const {
        if (painter_) paint();
        return bitmap_;
    }
    // Changing the pixels marks the source dirty; the backend uploads it again before drawing.
    Bitmap& mutableBitmap() {
        if (painter_) paint();
        ++version_;
        DrawRevision::bump();
        return bitmap_;
    }
    // False while the pixels of a painted source are still to be made.
    bool painted() const { return !painter_; }
    std::uint64_t version() const { return version_; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) {
        if (s != smoothing_) DrawRevision::bump();
        smoothing_ = s;
    }
    std::uint64_t serial() const { return serial_; }

    // Opaque per-backend cache (an SDL_Texture wrapper). Owned here so it dies with the source.
    std::shared_ptr<void> backendHandle;
    const void* backendOwner = nullptr;
    std::uint64_t uploadedVersion = ~0ull;

    // Live sources in the process (tests check that pools free their textures).
    static std::int64_t liveCount();
    ~TextureSource();

private:
    static std::uint64_t nextSerial();
    void paint() const;

    mutable Bitmap bitmap_;
    mutable Painter painter_;
    int width_ = 0;
    int height_ = 0;
    bool smoothing_;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
};

}  // namespace gld
