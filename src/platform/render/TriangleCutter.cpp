/*
 * Breaks the triangles of one draw call into pieces that each fit a square of a pixel grid.
 * cellFor picks the side of the squares from the texture size, needed tells whether a triangle is
 * larger than that, and cut makes the pieces. For each triangle, cut first fixes a Mapping from
 * the whole corners, then clips the shape to the output, then to columns and squares, and emit
 * writes each result as a triangle fan. Nothing is kept between calls. From the clipped polygons
 * emit takes positions only; texture coordinates and colours come from the Mapping.
 */
#include "platform/render/TriangleCutter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gld {
namespace {

// Half of int's range: the rasteriser's products stay below it with room for its rounding.
constexpr double kProductLimit = 1073741824.0;
// Upper bound on the side, which takes effect for small textures: with 1 texel the formula in
// cellFor gives 16383, and the clamp brings it to 4096.
constexpr int kLargestCell = 4096;
// Points made on a cut are rounded to this fraction of a pixel.
constexpr double kSnap = 256.0;

double coordinate(const auto& p, int axis) { return axis == 0 ? p.x : p.y; }

// Lexicographic order on positions, so that an edge is always cut from the same end.
bool before(const auto& a, const auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Rounds to nearest before clamping, so 254.6 becomes 255, and a value outside 0 to 255 cannot
// wrap in the narrowing cast.
std::uint8_t channel(double c) { return static_cast<std::uint8_t>(std::clamp(std::lround(c), 0L, 255L)); }

}  // namespace

// For 1024 texels, 2^30 / 4096 is 262144, its root is 512, and taking off the one pixel of spread
// leaves squares of 511. Sizes below 1 count as 1, and the result is at least 1 however large the
// texture is.
int TriangleCutter::cellFor(int texels) {
    const double t = std::max(1, texels);
    // A piece inside a square of side c spans at most c + 1 whole pixels after SDL drops the
    // fractions, so its doubled area in half pixels is at most 4 (c + 1)²; times the texel
    // coordinates (up to `texels`) that stays below the limit.
    const double side = std::floor(std::sqrt(kProductLimit / (4.0 * t))) - 1.0;
    return static_cast<int>(std::clamp(side, 1.0, static_cast<double>(kLargestCell)));
}

bool TriangleCutter::needed(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int cell) {
    const float c = static_cast<float>(std::max(1, cell));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_FPoint& a = vertices[static_cast<std::size_t>(indices[t])].position;
        const SDL_FPoint& b = vertices[static_cast<std::size_t>(indices[t + 1])].position;
        const SDL_FPoint& d = vertices[static_cast<std::size_t>(indices[t + 2])].position;
        const float w = std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x});
        const float h = std::max({a.y, b.y, d.y}) - std::min({a.y, b.y, d.y});
        // A triangle exactly as wide or high as the cell still passes uncut. The negated
        // comparison also makes a span that comes out as NaN answer true.
        if (!(w <= c && h <= c)) return true;
    }
    return false;
}

// Walks the edges once, keeping each corner on the wanted side and adding a point where an edge
// changes sides. `out` is emptied first, so it must be a different object from `in`. One cut adds
// at most one corner to a convex polygon: a triangle after eight cuts has at most 11, within the
// 16 that fit.
void TriangleCutter::clip(const Polygon& in, int axis, double value, bool keepAbove, Polygon& out) {
    out.n = 0;
    auto inside = [&](const Point& p) {
        const double c = coordinate(p, axis);
        // A corner exactly on the line belongs to both sides, so the pieces left and right of a
        // cut both keep it. When its neighbour lies outside, the corner is followed by a computed
        // point at the same place, give or take the rounding; emit leaves out fan triangles that
        // have no area.
        return keepAbove ? c >= value : c <= value;
    };
    for (int i = 0; i < in.n; ++i) {
        const Point& cur = in.p[static_cast<std::size_t>(i)];
        const Point& next = in.p[static_cast<std::size_t>((i + 1) % in.n)];
        const bool curIn = inside(cur);
        if (curIn && out.n < static_cast<int>(out.p.size())) out.p[static_cast<std::size_t>(out.n++)] = cur;
        if (curIn == inside(next) || out.n >= static_cast<int>(out.p.size())) continue;
        // The edge crosses the line strictly: the point where it does, worked out from the edge's
        // lower end whichever way round the polygon runs.
        const Point& s = before(cur, next) ? cur : next;
        const Point& e = before(cur, next) ? next : cur;
        // The divisor is not zero here: one end is inside and the other is not, so their
        // coordinates on this axis differ.
        const double t =
            std::clamp((value - coordinate(s, axis)) / (coordinate(e, axis) - coordinate(s, axis)), 0.0, 1.0);
        auto mix = [t](double from, double to) { return from + t * (to - from); };
        Point q{mix(s.x, e.x), mix(s.y, e.y), mix(s.u, e.u), mix(s.v, e.v),
                mix(s.r, e.r), mix(s.g, e.g), mix(s.b, e.b), mix(s.a, e.a)};
        if (axis == 0) {
            // The cut axis takes the line's own value, since interpolation could miss it by a
            // rounding error. The other coordinate goes to the nearest 1/256: 33.3 becomes 8525 /
            // 256 = 33.30078125.
            q.x = value;
            q.y = std::round(q.y * kSnap) / kSnap;
        } else {
            q.y = value;
            q.x = std::round(q.x * kSnap) / kSnap;
        }
        out.p[static_cast<std::size_t>(out.n++)] = q;
    }
}

double TriangleCutter::extent(const Polygon& poly, int axis, bool largest) {
    double e = coordinate(poly.p[0], axis);
    for (int i = 1; i < poly.n; ++i) {
        const double c = coordinate(poly.p[static_cast<std::size_t>(i)], axis);
        e = largest ? std::max(e, c) : std::min(e, c);
    }
    return e;
}

// Solves for the change of each value per pixel across and down. With corners (0, 0), (100, 0) and
// (0, 50) and u of 0, 1 and 0, det is 5000, dx.u is 50 / 5000 = 0.01 and dy.u is 0. The origin is
// the value extrapolated to position (0, 0), so `at` can work with absolute positions.
TriangleCutter::Mapping TriangleCutter::Mapping::of(const Polygon& t) {
    Mapping m;
    const auto values = [](const Point& p) { return std::array<double, 6>{p.u, p.v, p.r, p.g, p.b, p.a}; };
    const double x0 = std::trunc(t.p[0].x), y0 = std::trunc(t.p[0].y);
    const double x1 = std::trunc(t.p[1].x) - x0, y1 = std::trunc(t.p[1].y) - y0;
    const double x2 = std::trunc(t.p[2].x) - x0, y2 = std::trunc(t.p[2].y) - y0;
    const double det = x1 * y2 - x2 * y1;
    if (det == 0 || !std::isfinite(det)) return m;  // SDL draws nothing of it either
    const auto a0 = values(t.p[0]), a1 = values(t.p[1]), a2 = values(t.p[2]);
    std::array<double, 6> o{}, dx{}, dy{}, lo{}, hi{};
    for (std::size_t k = 0; k < 6; ++k) {
        const double d1 = a1[k] - a0[k], d2 = a2[k] - a0[k];
        dx[k] = (d1 * y2 - d2 * y1) / det;
        dy[k] = (d2 * x1 - d1 * x2) / det;
        o[k] = a0[k] - dx[k] * x0 - dy[k] * y0;
        lo[k] = std::min({a0[k], a1[k], a2[k]});
        hi[k] = std::max({a0[k], a1[k], a2[k]});
    }
    const auto point = [](const std::array<double, 6>& a) { return Point{0, 0, a[0], a[1], a[2], a[3], a[4], a[5]}; };
    m.origin = point(o);
    m.dx = point(dx);
    m.dy = point(dy);
    m.low = point(lo);
    m.high = point(hi);
    m.valid = true;
    return m;
}

TriangleCutter::Point TriangleCutter::Mapping::at(double x, double y) const {
    const auto value = [&](double o, double dx, double dy, double lo, double hi) {
        // Dropping the fractions can move a piece's corner just outside the truncated triangle,
        // where the plane would run past the corners' values; the clamp stops it there.
        return std::clamp(o + dx * x + dy * y, lo, hi);
    };
    return Point{x,
                 y,
                 value(origin.u, dx.u, dy.u, low.u, high.u),
                 value(origin.v, dx.v, dy.v, low.v, high.v),
                 value(origin.r, dx.r, dy.r, low.r, high.r),
                 value(origin.g, dx.g, dy.g, low.g, high.g),
                 value(origin.b, dx.b, dy.b, low.b, high.b),
                 value(origin.a, dx.a, dy.a, low.a, high.a)};
}

bool TriangleCutter::emit(const Polygon& poly, const Mapping& mapping, std::vector<SDL_Vertex>& out) {
    // Having nothing to draw is not a failure: false is kept for reaching the vertex limit, and it
    // makes cut stop.
    if (poly.n < 3 || !mapping.valid) return true;
    auto vertex = [&mapping](const Point& p) {
        // The position keeps its fraction while the lookup drops it: a corner at (10.6, 4.2) gets
        // the values for pixel (10, 4).
        const Point m = mapping.at(std::trunc(p.x), std::trunc(p.y));
        SDL_Vertex v;
        v.position = SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
        v.color = SDL_Color{channel(m.r), channel(m.g), channel(m.b), channel(m.a)};
        v.tex_coord = SDL_FPoint{static_cast<float>(m.u), static_cast<float>(m.v)};
        return v;
    };
    const Point& o = poly.p[0];
    for (int i = 1; i + 1 < poly.n; ++i) {
        const Point& b = poly.p[static_cast<std::size_t>(i)];
        const Point& c = poly.p[static_cast<std::size_t>(i + 1)];
        if ((b.x - o.x) * (c.y - o.y) - (b.y - o.y) * (c.x - o.x) == 0) continue;  // no area
        // Checked for a whole triangle at a time, so `out` holds complete triples even when the
        // limit is hit.
        if (out.size() + 3 > kMaxVertices) return false;
        out.push_back(vertex(o));
        out.push_back(vertex(b));
        out.push_back(vertex(c));
    }
    return true;
}

bool TriangleCutter::cut(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int cell, int outputWidth,
                         int outputHeight, std::vector<SDL_Vertex>& out) {
    out.clear();
    const double side = std::max(1, cell);
    // A pixel's margin around the output: SDL drops the fractions of every position.
    const double left = -1, top = -1;
    const double right = std::max(0, outputWidth) + 1.0, bottom = std::max(0, outputHeight) + 1.0;
    Polygon tri, a, b, column, piece;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        tri.n = 3;
        for (std::size_t k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[static_cast<std::size_t>(indices[t + k])];
            tri.p[k] = Point{v.position.x,
                             v.position.y,
                             v.tex_coord.x,
                             v.tex_coord.y,
                             static_cast<double>(v.color.r),
                             static_cast<double>(v.color.g),
                             static_cast<double>(v.color.b),
                             static_cast<double>(v.color.a)};
        }
        const Point &p0 = tri.p[0], &p1 = tri.p[1], &p2 = tri.p[2];
        if ((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x) == 0) continue;  // no area
        // Must come before the clipping, which reuses `tri` for its result; the mapping needs the
        // three original corners. A triangle can pass the area test above and still lose its area
        // once fractions are dropped; its mapping is then invalid and emit adds nothing.
        const Mapping mapping = Mapping::of(tri);
        clip(tri, 0, left, true, a);
        clip(a, 0, right, false, b);
        clip(b, 1, top, true, a);
        clip(a, 1, bottom, false, tri);
        if (tri.n < 3) continue;
        const double x0 = extent(tri, 0, false), x1 = extent(tri, 0, true);
        // Grid indices of the outermost squares. With a side of 511, x from 100 to 700 gives
        // columns 0 and 1, and floor puts the margin at -1 into column -1. Clipping to the output
        // beforehand bounds these numbers however far the triangle reached.
        const long cx0 = std::lround(std::floor(x0 / side)), cx1 = std::lround(std::floor(x1 / side));
        const long cy0 = std::lround(std::floor(extent(tri, 1, false) / side));
        const long cy1 = std::lround(std::floor(extent(tri, 1, true) / side));
        if (cx0 == cx1 && cy0 == cy1) {
            if (!emit(tri, mapping, out)) return false;
            continue;
        }
        // Columns first, then the squares of each column the piece reaches, so the work follows
        // the pieces made rather than the box around the triangle.
        for (long cx = cx0; cx <= cx1; ++cx) {
            // The right line of one column has the same value as the left line of the next, so
            // neighbours are cut at the same place. A shape that ends exactly on a line also
            // visits the column beyond it, where at most pieces without area remain.
            clip(tri, 0, static_cast<double>(cx) * side, true, a);
            clip(a, 0, static_cast<double>(cx + 1) * side, false, column);
            if (column.n < 3) continue;
            const long ry0 = std::lround(std::floor(extent(column, 1, false) / side));
            const long ry1 = std::lround(std::floor(extent(column, 1, true) / side));
            for (long cy = ry0; cy <= ry1; ++cy) {
                clip(column, 1, static_cast<double>(cy) * side, true, a);
                clip(a, 1, static_cast<double>(cy + 1) * side, false, piece);
                if (!emit(piece, mapping, out)) return false;
            }
        }
    }
    return true;
}

}  // namespace gld
