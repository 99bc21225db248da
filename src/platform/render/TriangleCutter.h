#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace gld {

// SDL's software rasteriser works out each pixel's texel from products of the triangle's area (in
// half pixels) and its texel coordinates, in 32-bit integers. A triangle of about 800 × 600 pixels
// or more on a texture of that size overflows them: its picture comes out as horizontal streaks of
// wrong texels, or the rasteriser reads far outside the texture and crashes. Very large untextured
// triangles overflow its edge functions the same way.
//
// TriangleCutter cuts the triangles of one draw call along a square grid of output pixels, with
// squares small enough for the texture's size, after dropping whatever lies outside the output.
// Points made on a cut are computed the same way from either side and rounded to 1/256 pixel, so
// neighbouring pieces (and the two triangles of a quad) meet without a seam.
//
// SDL drops the fractions of every position but keeps the texture coordinates and colours as
// given, so a piece whose corner lies between pixels would show its part of the picture up to a
// pixel off its neighbours' (a line of text crossing the cut sheared, or marked by its neighbours'
// letters). Every piece's corner therefore takes the texture coordinates and colour that the whole
// triangle, as SDL draws it, has at the pixel the corner lands on: the pieces show the picture
// exactly as the uncut triangle would.
class TriangleCutter {
public:
    // Pieces of one call never go beyond this many vertices (the rest of the call is dropped).
    static constexpr std::size_t kMaxVertices = std::size_t{1} << 21;

    // The side of the grid's squares, in pixels, for a texture whose larger side is `texels`
    // (1 for untextured triangles).
    static int cellFor(int texels);

    // True when a triangle of the call reaches across or down more than `cell` pixels. Indices
    // must be in range and come in threes.
    static bool needed(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int cell);

    // Replaces `out` with the pieces, three vertices each, that lie within the output of
    // outputWidth × outputHeight pixels. Returns false when they would pass kMaxVertices; the
    // pieces cut until then are kept.
    static bool cut(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int cell, int outputWidth,
                    int outputHeight, std::vector<SDL_Vertex>& out);

private:
    struct Point {
        double x = 0, y = 0, u = 0, v = 0, r = 0, g = 0, b = 0, a = 0;
    };
    // A convex polygon: a triangle clipped by at most eight axis-parallel lines.
    struct Polygon {
        std::array<Point, 16> p;
        int n = 0;
    };
    // A triangle's texture coordinates and colour as an affine function of the position, set up
    // from its corners where SDL puts them (their fractions dropped), within the corners' ranges.
    struct Mapping {
        Point origin, dx, dy, low, high;
        bool valid = false;
        static Mapping of(const Polygon& triangle);
        // The values at (x, y), kept within the corners' ranges.
        Point at(double x, double y) const;
    };

    // Keeps the part of `in` on one side of the line x = value (axis 0) or y = value (axis 1).
    static void clip(const Polygon& in, int axis, double value, bool keepAbove, Polygon& out);
    // The polygon's smallest or largest x (axis 0) or y (axis 1); it has at least one point.
    static double extent(const Polygon& poly, int axis, bool largest);
    // Appends the polygon as a fan of triangles; false when that would pass kMaxVertices.
    // Each corner gets the mapping's values at the pixel SDL will put it on.
    static bool emit(const Polygon& poly, const Mapping& mapping, std::vector<SDL_Vertex>& out);
};

}  // namespace gld
