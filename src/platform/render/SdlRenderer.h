#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SdlBlendTable.h"

namespace gld {

class SdlTextureCache;

struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const {
        if (r) SDL_DestroyRenderer(r);
    }
};
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;

// The Renderer over an SDL_Renderer (a window's GPU renderer, or SDL's software renderer on a
// surface). It
// - uploads each TextureSource to an SDL texture on first use and again when its version changes,
//   keeping the texture in the source's backendHandle (a source drawn by another renderer since is
//   uploaded again);
// - draws premultiplied pixels and vertex colours with our blend equations through custom SDL blend
//   modes, or, on a renderer that refuses those, with the fallback table of SdlBlendTable (traced
//   once per mode);
// - joins consecutive drawTriangles calls that share a texture and blend mode into one
//   SDL_RenderGeometry call, in vertex and index arrays kept from frame to frame;
// - maps stage units to output pixels with the view while it builds the vertices.
// Render targets: pushTarget draws into the target's own texture with a fresh view (scale 1, no
// offset) and no clip, both restored by popTarget, which reads the pixels back into the target's
// bitmap. Untextured triangles draw their vertex colours. A renderer made from a null SDL_Renderer
// accepts everything and draws nothing.
class SdlRenderer : public Renderer {
public:
    // Takes the SDL renderer over; it is destroyed with this object. `presents`: endFrame presents
    // (a window) or only finishes the queued drawing (a surface).
    explicit SdlRenderer(SdlRendererPtr renderer, bool presents = true);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool valid() const { return sdl_ != nullptr; }
    // The SDL renderer's own name ("opengl", "software", ...).
    std::string name() const override { return name_; }
    bool isSoftware() const { return software_; }
    bool vsync() const { return vsync_; }
    // The SDL renderer itself, not owned by the caller.
    SDL_Renderer* sdl() const { return sdl_.get(); }

    void beginFrame(std::uint32_t clearArgb) override;
    void endFrame() override;
    void setView(const ViewTransform& view) override { view_ = view; }
    ViewTransform view() const override { return view_; }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendModes::Id blend) override;
    void flush() override;
    void pushTarget(const std::shared_ptr<TextureSource>& target, bool clear) override;
    void popTarget() override;
    // In stage units through the current view; a width <= 0 removes the clip, a clip with no area
    // left after rounding to pixels hides everything until it is changed.
    void setClip(float x, float y, float w, float h) override;
    int drawCalls() const override { return drawCalls_; }

    // How this renderer draws a blend mode (resolved and traced on first use).
    const SdlBlendChoice& blendChoice(BlendModes::Id id);

    // Nested render targets in use.
    int targetDepth() const { return static_cast<int>(targets_.size()); }

private:
    struct Level {
        std::shared_ptr<TextureSource> target;  // null for a refused target: drawing is dropped
        ViewTransform savedView;
        std::optional<SDL_Rect> savedClip;
        bool savedClipEmpty = false;
    };
    struct ModeEntry {
        bool known = false;
        BlendFactors factors;
        SdlBlendChoice choice;
    };

    SdlTextureCache* cacheFor(TextureSource& source);
    SDL_Texture* textureFor(TextureSource& source, bool straight);
    SDL_Texture* targetTextureFor(TextureSource& source);
    void applyClip();
    void bindOutput();
    bool drawingDropped() const;

    std::shared_ptr<SDL_Renderer> sdl_;
    bool presents_;
    std::string name_ = "sdl (none)";
    bool software_ = false;
    bool vsync_ = false;
    float coordLimit_ = 1e7f;

    ViewTransform view_;
    std::optional<SDL_Rect> clip_;
    bool clipEmpty_ = false;
    std::vector<Level> targets_;
    std::vector<ModeEntry> modes_;
    int drawCalls_ = 0;

    // The open batch.
    std::shared_ptr<TextureSource> batchTexture_;
    BlendModes::Id batchBlend_ = -2;
    bool batchStraight_ = false;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint32_t> scratch_;  // straight-alpha copy of a bitmap being uploaded
    // SDL's software renderer turns pairs of triangles that share vertices and form an upright
    // rectangle into rectangle copies, which ignore every blend mode but SDL's plain blending once the
    // colour is translucent. Batches in the other modes are drawn there with unshared vertices.
    std::vector<SDL_Vertex> unshared_;
    std::vector<int> sequence_;
};

}  // namespace gld
