#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/DrawRevision.h"

namespace gld {

// The pixels of one GPU texture and the backend's handle for it. The display tree's Texture and
// SubTexture refer to a TextureSource; a backend uploads it on first use and keeps its handle in
// `backendHandle` (released with the source). Reference counted through shared_ptr.
class TextureSource {
public:
    explicit TextureSource(Bitmap bitmap, bool smoothing = true)
        : bitmap_(std::move(bitmap)), smoothing_(smoothing), serial_(nextSerial()) {}

    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    const Bitmap& bitmap() const { return bitmap_; }
    // Changing the pixels marks the source dirty; the backend uploads it again before drawing.
    Bitmap& mutableBitmap() {
        ++version_;
        DrawRevision::bump();
        return bitmap_;
    }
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
    Bitmap bitmap_;
    bool smoothing_;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
};

}  // namespace gld
