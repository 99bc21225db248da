#pragma once
#include <cstdint>

namespace gld {

// One corner of a triangle mesh in its object's own space (polygons and strokes): the place, the
// texture coordinate in the source's 0..1 square (ignored without a texture), and a colour with
// an opacity that multiply the texture (or are the colour, without one).
struct MeshVertex {
    double x = 0, y = 0;
    float u = 0, v = 0;
    std::uint32_t rgb = 0xffffff;  // 0xRRGGBB
    float alpha = 1;               // 0..1
};

}  // namespace gld
