/*
 * Draws textured triangles straight through SDL into a surface in memory. The constructor makes
 * the surface, the renderer and the texture in that order and stops at the first failure, leaving
 * the later pointers null for submit() to notice through valid(). Both drawing methods end in
 * submit(), which clears, draws and presents one whole frame.
 */
#include "RawQuadsFloor.h"

#include <cmath>
#include <cstdint>

namespace gld {

RawQuadsFloor::RawQuadsFloor() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    // The texture is opaque, so the quads' translucency comes from their vertex alpha of 200.
    std::vector<std::uint32_t> px(64 * 64, 0xffcc8844u);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, px.data(), 64 * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

// The texture goes before the renderer that owns it, and the surface last because the renderer
// draws into it.
RawQuadsFloor::~RawQuadsFloor() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void RawQuadsFloor::drawRotatedQuads(int n, int frame) {
    if (n < 0) n = 0;
    const auto count = static_cast<std::size_t>(n);
    // The indices depend only on the number of quads, so they are rebuilt only when it changes.
    // Quad 1 has b = 4 and gives 4, 5, 6 and 4, 6, 7, two triangles sharing a diagonal.
    if (quadVertices_.size() != 4 * count) {
        quadVertices_.assign(4 * count, SDL_Vertex{});
        quadIndices_.resize(6 * count);
        for (std::size_t k = 0; k < count; ++k) {
            const int b = static_cast<int>(4 * k);
            const int q[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            for (std::size_t j = 0; j < 6; ++j) quadIndices_[6 * k + j] = q[j];
        }
    }
    static constexpr float px4[4] = {-16, 16, 16, -16}, py4[4] = {-16, -16, 16, 16};
    static constexpr float tu[4] = {0, 1, 1, 0}, tv[4] = {0, 0, 1, 1};
    for (int k = 0; k < n; ++k) {
        // Centres stay within x 16 to 783 and y 16 to 583. For k = 21, 777 % 768 = 9 gives cx =
        // 25.
        const float cx = 16.f + static_cast<float>((k * 37) % 768), cy = 16.f + static_cast<float>((k * 53) % 568);
        const float a = static_cast<float>(k) * 0.1f + static_cast<float>(frame) * 0.02f;
        const float c = std::cos(a), s = std::sin(a);
        for (int j = 0; j < 4; ++j) {
            quadVertices_[static_cast<std::size_t>(4 * k + j)] = SDL_Vertex{
                {cx + px4[j] * c - py4[j] * s, cy + px4[j] * s + py4[j] * c}, {255, 255, 255, 200}, {tu[j], tv[j]}};
        }
    }
    submit(quadVertices_, quadIndices_);
}

void RawQuadsFloor::drawTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    submit(vertices, indices);
}

void RawQuadsFloor::submit(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (!valid()) return;
    SDL_SetRenderDrawColor(renderer_, 30, 60, 90, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderGeometry(renderer_, texture_, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(renderer_);
}

}  // namespace gld
