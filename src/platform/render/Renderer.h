#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/BlendMode.h"
#include "platform/render/TextureSource.h"

namespace gld {

// One vertex in stage units (already transformed), its texture coordinate (0..1) and a
// premultiplied colour multiplier (tint × alpha).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Where logical stage units land in the output: output = stage * scale + offset (in pixels).
struct ViewTransform {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
};

// The drawing interface the display tree talks to. Implementations batch consecutive triangles
// that share a texture and blend mode into one draw call.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::string name() const = 0;

    virtual void beginFrame(std::uint32_t clearArgb) = 0;
    virtual void endFrame() = 0;  // flushes and presents

    virtual void setView(const ViewTransform& view) = 0;
    virtual ViewTransform view() const = 0;

    // texture may be null: untextured (solid colour) triangles.
    virtual void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendModes::Id blend) = 0;
    virtual void flush() = 0;

    // Render targets (RenderTexture). The target's bitmap receives the pixels at popTarget(). Inside
    // a target the view is plain (scale 1, no offset: target pixels) and there is no clip; the view
    // and clip outside come back at popTarget(). Targets nest. With clear false, drawing goes on over
    // the target's current pixels.
    virtual void pushTarget(const std::shared_ptr<TextureSource>& target, bool clear) = 0;
    virtual void popTarget() = 0;

    // Clipping rectangle in stage units (scroll panes); width <= 0 removes it.
    virtual void setClip(float x, float y, float w, float h) = 0;

    // Draw calls issued since beginFrame (benchmarks).
    virtual int drawCalls() const = 0;
};

}  // namespace gld
