#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/DisplayRenderer.h"
#include "platform/display/Texture.h"
#include "platform/render/SoftwareRenderer.h"

namespace gld {

class DisplayObject;

// A texture that display objects are drawn into. Drawing happens on the CPU (a software renderer
// of the texture's size), and the result replaces the texture's pixels, so every image showing it
// shows the new picture. A persistent texture keeps what was drawn before and draws over it; one
// that is not persistent starts from transparent at every draw (or bundle of draws).
class RenderTexture : public Texture {
    struct Key {
        explicit Key() = default;
    };

public:
    using RendererFactory = std::function<std::unique_ptr<SoftwareRenderer>(int width, int height)>;

    // Sizes are cut to 0..8192 pixels.
    static std::shared_ptr<RenderTexture> create(int width, int height, bool persistent = true);
    RenderTexture(Key, int width, int height, bool persistent);

    bool persistent() const { return persistent_; }

    // Draws `object` with its own transform (or with `matrix` instead), its opacity times `alpha`
    // and its blend mode. Inside drawBundled() the draws gather into one pass.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0);
    // Runs `block`; every draw() it makes goes into one pass, finished when the block returns.
    void drawBundled(const std::function<void()>& block);
    // Fills the texture with one colour (0xAARRGGBB, premultiplied), transparent by default.
    void clear(std::uint32_t argb = 0);

    // Where the pixels are drawn (tests put a fake here). Null restores the software renderer.
    static void setRendererFactory(RendererFactory factory);

private:
    void beginPass();
    void endPass();

    bool persistent_;
    std::unique_ptr<SoftwareRenderer> renderer_;  // during a pass only
    DisplayRenderer drawer_;
    int bundleDepth_ = 0;
};

}  // namespace gld
