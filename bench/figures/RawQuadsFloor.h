#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

namespace gld {

// The drawing floor the display tree is measured against: triangles submitted the cheapest way SDL2
// allows, one SDL_RenderGeometry call a frame from flat vertex and index arrays, with one 64 × 64
// alpha-blended texture, on SDL's software renderer drawing into an 800 × 600 ARGB8888 surface (the
// shared raw_sdl_quads program's method, in this process so that both are measured side by side).
class RawQuadsFloor {
public:
    RawQuadsFloor();
    ~RawQuadsFloor();
    RawQuadsFloor(const RawQuadsFloor&) = delete;
    RawQuadsFloor& operator=(const RawQuadsFloor&) = delete;

    bool valid() const { return renderer_ != nullptr && texture_ != nullptr; }
    // The raw program's frame: n rotated 32 × 32 quads at opacity 200, spread over the canvas.
    void drawRotatedQuads(int n, int frame);
    // The given triangles (in pixels) in one call, with the floor's texture.
    void drawTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // The last frame of drawRotatedQuads.
    const std::vector<SDL_Vertex>& quadVertices() const { return quadVertices_; }
    const std::vector<int>& quadIndices() const { return quadIndices_; }

private:
    void submit(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> quadVertices_;
    std::vector<int> quadIndices_;
};

}  // namespace gld
