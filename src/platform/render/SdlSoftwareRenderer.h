#pragma once
#include <SDL.h>

#include <memory>

#include "platform/render/SdlRenderer.h"
#include "platform/render/SoftwareRenderer.h"

namespace gld {

// SDL's software renderer on an ARGB8888 surface of its own, drawn through an SdlRenderer, so it
// batches, blends and uploads exactly as the window does (with SDL's software fallback blend table).
class SdlSoftwareRenderer : public SoftwareRenderer {
public:
    static constexpr int kMaxSide = 16384;

    SdlSoftwareRenderer(int width, int height);
    ~SdlSoftwareRenderer() override;

    std::string name() const override { return core_->name(); }
    void beginFrame(std::uint32_t clearArgb) override { core_->beginFrame(clearArgb); }
    void endFrame() override { core_->endFrame(); }
    void setView(const ViewTransform& view) override { core_->setView(view); }
    ViewTransform view() const override { return core_->view(); }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendModes::Id blend) override {
        core_->drawTriangles(texture, vertices, indices, blend);
    }
    void flush() override { core_->flush(); }
    void pushTarget(const std::shared_ptr<TextureSource>& target, bool clear) override {
        core_->pushTarget(target, clear);
    }
    void popTarget() override { core_->popTarget(); }
    void setClip(float x, float y, float w, float h) override { core_->setClip(x, y, w, h); }
    int drawCalls() const override { return core_->drawCalls(); }

    Bitmap snapshot() const override;
    void beginFrameOver(const Bitmap& start) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    SdlRenderer& core() { return *core_; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    int width_ = 0, height_ = 0;
    // The surface outlives the renderer drawing into it (members go in reverse order).
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SdlRenderer> core_;
};

}  // namespace gld
