/*
 * Gathers the triangles of a whole frame into one vertex list and one index list, and estimates
 * how many pixels such lists make a rasteriser visit. A frame starts with beginFrame, after which
 * each drawTriangles call appends to what is there. The pixel estimate reads only the lists passed
 * to it, so it serves recorded and foreign geometry alike.
 */
#include "GeometryRecorder.h"

#include <algorithm>
#include <cstddef>

namespace gld {

// The view is left as it was; only the recorded geometry and the counts start over.
void GeometryRecorder::beginFrame(std::uint32_t) {
    vertices_.clear();
    indices_.clear();
    textures_.clear();
    last_ = nullptr;
    calls_ = 0;
}

void GeometryRecorder::drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices, BlendModes::Id) {
    ++calls_;
    if (texture.get() != last_) textures_.insert(texture.get());
    last_ = texture.get();
    // Indices arrive relative to their own call. With 4 vertices already stored, 0, 2, 3 become 4,
    // 6, 7.
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : vertices) {
        vertices_.push_back(SDL_Vertex{{v.x * view_.scale + view_.offsetX, v.y * view_.scale + view_.offsetY},
                                       {v.r, v.g, v.b, v.a},
                                       {std::clamp(v.u, 0.f, 1.f), std::clamp(v.v, 0.f, 1.f)}});
    }
    const auto n = static_cast<int>(vertices.size());
    // A triangle with an index outside this call's vertices is dropped whole; shifted by base, it
    // could point into another call's vertices.
    auto ok = [n](int i) { return i >= 0 && i < n; };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!ok(indices[t]) || !ok(indices[t + 1]) || !ok(indices[t + 2])) continue;
        for (std::size_t j = 0; j < 3; ++j) indices_.push_back(base + indices[t + j]);
    }
}

// Overlapping triangles count each time. Indices are not checked here, so they must fit the
// vertices.
double GeometryRecorder::boxedPixels(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, int w,
                                     int h) {
    double sum = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // The box starts inside out and grows to the corners. Corners (-10, 0), (20, 0), (0, 30)
        // are cut to 20 × 30 and add 600; a triangle wholly off the canvas adds nothing.
        float x0 = static_cast<float>(w), y0 = static_cast<float>(h), x1 = 0, y1 = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            const SDL_FPoint& p = vertices[static_cast<std::size_t>(indices[t + j])].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        x0 = std::max(x0, 0.f);
        y0 = std::max(y0, 0.f);
        x1 = std::min(x1, static_cast<float>(w));
        y1 = std::min(y1, static_cast<float>(h));
        if (x1 > x0 && y1 > y0) sum += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    }
    return sum;
}

}  // namespace gld
