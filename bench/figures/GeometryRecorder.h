#pragma once
#include <SDL.h>

#include <set>
#include <vector>

#include "platform/render/Renderer.h"

namespace gld {

// A Renderer that draws nothing and keeps every triangle it is handed in one flat SDL vertex and
// index array (positions through the view, texture coordinates clamped into the texture, colours
// as given), so that a frame of the display tree can be submitted to the floor in one call.
class GeometryRecorder : public Renderer {
public:
    std::string name() const override { return "recorder"; }
    void beginFrame(std::uint32_t) override;
    void endFrame() override {}
    void setView(const ViewTransform& view) override { view_ = view; }
    ViewTransform view() const override { return view_; }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendModes::Id blend) override;
    void flush() override {}
    void pushTarget(const std::shared_ptr<TextureSource>&, bool) override {}
    void popTarget() override {}
    void setClip(float, float, float, float) override {}
    int drawCalls() const override { return calls_; }

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // The pixels SDL's software rasteriser visits for these triangles: each triangle's bounding box,
    // cut to a w × h canvas, summed.
    double boxedPixels(int w, int h) const { return boxedPixels(vertices_, indices_, w, h); }
    static double boxedPixels(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, int w, int h);
    // Distinct textures drawn since beginFrame.
    int textures() const { return static_cast<int>(textures_.size()); }

private:
    ViewTransform view_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    const TextureSource* last_ = nullptr;
    std::set<const TextureSource*> textures_;
    int calls_ = 0;
};

}  // namespace gld
