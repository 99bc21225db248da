/*
 * Stands in for a drawing backend by keeping only its bookkeeping: the current view, a stack of
 * views saved by render targets, and the number of batches. A draw joins the current batch while
 * texture and blend mode repeat, and a flush or a target change breaks it. The count covers one
 * frame, because beginFrame resets it.
 */
#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace gld {

// Headless backend: accepts everything, draws nothing, counts the batches it would have drawn.
class NullRenderer : public Renderer {
public:
    std::string name() const override { return "null"; }
    void beginFrame(std::uint32_t) override {
        drawCalls_ = 0;
        lastTex_ = nullptr;
        // -2 is neither kAuto nor a table index, so the next draw counts as a new batch even when
        // its texture is null.
        lastBlend_ = -2;
        // If targets were still pushed when the last frame ended, the oldest saved view is the one
        // from before the outermost push, so that one is restored.
        if (!savedViews_.empty()) {
            view_ = savedViews_.front();
            savedViews_.clear();
        }
    }
    void endFrame() override {}
    void setView(const ViewTransform& v) override { view_ = v; }
    ViewTransform view() const override { return view_; }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex>, std::span<const int>,
                       BlendModes::Id blend) override {
        // Draws with textures A, A, B, A in one blend mode count as three batches, since only the
        // previous draw is compared.
        if (texture.get() != lastTex_ || blend != lastBlend_) {
            ++drawCalls_;
            lastTex_ = texture.get();
            lastBlend_ = blend;
        }
    }
    void flush() override {
        lastTex_ = nullptr;
        lastBlend_ = -2;
    }
    // As in the drawing backends, a target starts with a plain view, restored when it is popped.
    void pushTarget(const std::shared_ptr<TextureSource>&, bool) override {
        flush();
        savedViews_.push_back(view_);
        view_ = ViewTransform{};
    }
    void popTarget() override {
        flush();
        if (savedViews_.empty()) return;
        view_ = savedViews_.back();
        savedViews_.pop_back();
    }
    void setClip(float, float, float, float) override {}
    int drawCalls() const override { return drawCalls_; }

private:
    ViewTransform view_;
    std::vector<ViewTransform> savedViews_;
    int drawCalls_ = 0;
    const TextureSource* lastTex_ = nullptr;
    BlendModes::Id lastBlend_ = -2;
};

}  // namespace gld
