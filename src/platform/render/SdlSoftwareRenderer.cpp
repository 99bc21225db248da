/*
 * Draws on a 32-bit surface in main memory through an SdlRenderer that does not present, and
 * copies pixels between that surface and Bitmaps. The constructor ends either with a surface, its
 * size and a working core, or with no surface, 0 x 0 and a core over a null SDL_Renderer, so core_
 * can be called without a null check. SDL queues its drawing, so both copies flush before they
 * touch the surface's memory directly.
 */
#include "platform/render/SdlSoftwareRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/Trace.h"

namespace gld {

SdlSoftwareRenderer::SdlSoftwareRenderer(int width, int height) {
    SdlRendererPtr sdl;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Trace::line("software renderer: a canvas of " + std::to_string(width) + " x " + std::to_string(height) +
                    " is refused; it draws nothing");
    } else {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) sdl.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!sdl) {
            Trace::line("software renderer: cannot draw on a canvas of " + std::to_string(width) + " x " +
                        std::to_string(height) + ": " + SDL_GetError());
            // Dropping the surface leaves a failed canvas in the same state as a refused one, and
            // snapshot then returns an empty Bitmap.
            surface_.reset();
        } else {
            width_ = width;
            height_ = height;
        }
    }
    core_ = std::make_unique<SdlRenderer>(std::move(sdl), false);
}

SdlSoftwareRenderer::~SdlSoftwareRenderer() = default;

Bitmap SdlSoftwareRenderer::snapshot() const {
    if (!surface_ || !core_->valid()) return Bitmap();
    core_->flush();  // the open batch, then SDL's queue
    SDL_RenderFlush(core_->sdl());
    Bitmap out(width_, height_);
    SDL_Surface* s = surface_.get();
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return out;
    const auto* row = static_cast<const unsigned char*>(s->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // Rows go one by one because the surface's pitch is in bytes and may exceed width * 4, while
    // the bitmap's rows are packed.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                    row + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch), rowBytes);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return out;
}

void SdlSoftwareRenderer::beginFrameOver(const Bitmap& start) {
    core_->beginFrame(0);
    if (!surface_ || !core_->valid()) return;
    SDL_RenderFlush(core_->sdl());  // the queued clear lands before the copy
    // A 100 x 50 start on a 64 x 64 canvas copies 64 x 50 pixels; the 14 rows below keep the
    // clear.
    const int w = std::min(width_, start.width);
    const int h = std::min(height_, start.height);
    if (w <= 0 || h <= 0 ||
        static_cast<std::size_t>(start.width) * static_cast<std::size_t>(start.height) > start.pixels.size())
        return;
    SDL_Surface* s = surface_.get();
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    auto* row = static_cast<unsigned char*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        std::memcpy(row + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch),
                    start.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(start.width),
                    static_cast<std::size_t>(w) * 4);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace gld
