#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/TriangleCutter.h"

namespace gld {
namespace {

SDL_Vertex at(float x, float y, float u = 0, float v = 0) { return SDL_Vertex{{x, y}, {255, 255, 255, 255}, {u, v}}; }

double doubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs((double{b.position.x} - a.position.x) * (double{c.position.y} - a.position.y) -
                    (double{b.position.y} - a.position.y) * (double{c.position.x} - a.position.x));
}

TEST(TriangleCutterTest, PiecesFitTheirSquaresAndCoverTheVisiblePartExactly) {
    // A triangle reaching past the output on three sides: the pieces keep to the output (plus a
    // pixel), each lies within one square of the grid, and together they cover the same area.
    const std::vector<SDL_Vertex> v{at(-300, -50, 0, 0), at(1500, 200, 1, 0), at(400, 900, 0.5f, 1)};
    const std::vector<int> idx{0, 1, 2};
    const int cell = TriangleCutter::cellFor(1120);
    EXPECT_TRUE(TriangleCutter::needed(v, idx, cell));
    EXPECT_FALSE(TriangleCutter::needed(std::vector<SDL_Vertex>{at(0, 0), at(300, 0), at(0, 300)}, idx, cell));
    std::vector<SDL_Vertex> out;
    ASSERT_TRUE(TriangleCutter::cut(v, idx, cell, 800, 600, out));
    ASSERT_EQ(out.size() % 3, 0u);
    double area = 0;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        float x0 = out[i].position.x, x1 = x0, y0 = out[i].position.y, y1 = y0;
        for (std::size_t k = 1; k < 3; ++k) {
            x0 = std::min(x0, out[i + k].position.x), x1 = std::max(x1, out[i + k].position.x);
            y0 = std::min(y0, out[i + k].position.y), y1 = std::max(y1, out[i + k].position.y);
            EXPECT_GE(out[i + k].tex_coord.x, 0.f);
            EXPECT_LE(out[i + k].tex_coord.y, 1.f);
        }
        EXPECT_LE(x1 - x0, cell) << "piece " << i / 3;
        EXPECT_LE(y1 - y0, cell) << "piece " << i / 3;
        EXPECT_TRUE(x0 >= -1 && x1 <= 801 && y0 >= -1 && y1 <= 601) << "piece " << i / 3;
        area += doubledArea(out[i], out[i + 1], out[i + 2]);
    }
    // The same triangle clipped to -1..801 × -1..601 alone, in pieces of one column and one row
    // each: the total doubled area must match to a fraction of a pixel.
    std::vector<SDL_Vertex> whole;
    ASSERT_TRUE(TriangleCutter::cut(v, idx, 4096, 800, 600, whole));
    double wholeArea = 0;
    for (std::size_t i = 0; i < whole.size(); i += 3) wholeArea += doubledArea(whole[i], whole[i + 1], whole[i + 2]);
    EXPECT_NEAR(area, wholeArea, 1.0);
    EXPECT_GT(wholeArea, 2.0 * 300000);
}

TEST(TriangleCutterTest, ManyHugeTrianglesStopAtTheVertexLimit) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i < 40; ++i) {
        v.push_back(at(-16384, -16384));
        v.push_back(at(16384, -16384));
        v.push_back(at(0, 16384));
        for (int k = 0; k < 3; ++k) idx.push_back(i * 3 + k);
    }
    std::vector<SDL_Vertex> out;
    EXPECT_FALSE(TriangleCutter::cut(v, idx, 16, 16384, 16384, out));
    EXPECT_LE(out.size(), TriangleCutter::kMaxVertices);
    EXPECT_GT(out.size(), TriangleCutter::kMaxVertices - 64);
}

}  // namespace
}  // namespace gld
