/*
 * Cuts each triangle of a mesh into one polygon per texture tile it covers, then turns those
 * polygons back into triangles. For each triangle, tileSpan finds the range of tiles, clipBy trims
 * the triangle to each tile's four borders, and emit shifts the coordinates into 0..1 and maps
 * them through the UV matrix. Triangles beyond the piece budget or too far out skip the cutting
 * and go out whole.
 */
#include "platform/display/TextureRepeat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Trace.h"

namespace gld {
namespace {

// Channels are blended one by one so that none carries into its neighbour. Half-way from 0x00 to
// 0xff is 127.5, which rounds to 0x80.
std::uint32_t mixRgb(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = static_cast<double>((a >> shift) & 0xffu), cb = static_cast<double>((b >> shift) & 0xffu);
        const auto c = static_cast<std::uint32_t>(std::clamp(std::lround(ca + (cb - ca) * t), 0L, 255L));
        out |= c << shift;
    }
    return out;
}

MeshVertex mix(const MeshVertex& a, const MeshVertex& b, double t) {
    MeshVertex m;
    m.x = a.x + (b.x - a.x) * t;
    m.y = a.y + (b.y - a.y) * t;
    m.u = static_cast<float>(a.u + (b.u - a.u) * t);
    m.v = static_cast<float>(a.v + (b.v - a.v) * t);
    m.rgb = mixRgb(a.rgb, b.rgb, t);
    m.alpha = static_cast<float>(a.alpha + (b.alpha - a.alpha) * t);
    return m;
}

// Keeps the part of `in` where sign × (coordinate − edge) ≥ 0 (Sutherland–Hodgman, one border).
void clipBy(const std::vector<MeshVertex>& in, std::vector<MeshVertex>& out, bool onU, double edge, double sign) {
    // `in` and `out` must be different vectors, because the output is emptied before the input is
    // read.
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MeshVertex& a = in[i];
        const MeshVertex& b = in[(i + 1) % n];
        const double da = sign * ((onU ? a.u : a.v) - edge), db = sign * ((onU ? b.u : b.v) - edge);
        if (da >= 0) out.push_back(a);
        // An edge is cut only when its ends lie on different sides, so da − db is never zero. For
        // edge 1 and sign −1, u = 0.5 and u = 2 give distances 0.5 and −1, hence t = 1/3 and a new
        // corner at u = 1.
        if ((da >= 0) != (db >= 0)) out.push_back(mix(a, b, da / (da - db)));
    }
}

// The tiles a range of coordinates touches: a range ending exactly on a border does not reach
// into the next tile.
std::pair<double, double> tileSpan(double lo, double hi) {
    // A range of 0.5 to 2 gives tiles 0 and 1. A flat range at exactly 2 would end at tile 1,
    // before its start, so it is lifted back to tile 2.
    const double first = std::floor(lo);
    double last = std::ceil(hi) - 1;
    if (last < first) last = first;
    return {first, last};
}

}  // namespace

void TextureRepeat::cut(std::span<const MeshVertex> vertices, std::span<const int> indices, const Matrix& uvMatrix,
                        std::vector<MeshVertex>& outVertices, std::vector<int>& outIndices) {
    // The outputs are emptied first, so the input spans must not point into them.
    outVertices.clear();
    outIndices.clear();
    const std::size_t n = vertices.size();
    std::size_t pieces = 0;
    bool pinned = false;
    auto emit = [&](const MeshVertex& m, double tileU, double tileV) {
        MeshVertex o = m;
        // For cut pieces the clamp only absorbs rounding at the borders. For triangles sent whole
        // it does the pinning: u = 5 in tile 0 becomes 1.
        const double fu = std::clamp(static_cast<double>(m.u) - tileU, 0.0, 1.0);
        const double fv = std::clamp(static_cast<double>(m.v) - tileV, 0.0, 1.0);
        const Point p = uvMatrix.transformPoint(fu, fv);
        o.u = static_cast<float>(p.x);
        o.v = static_cast<float>(p.y);
        outVertices.push_back(o);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        auto ok = [n](int i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
        if (!ok(i0) || !ok(i1) || !ok(i2)) continue;
        const MeshVertex& a = vertices[static_cast<std::size_t>(i0)];
        const MeshVertex& b = vertices[static_cast<std::size_t>(i1)];
        const MeshVertex& c = vertices[static_cast<std::size_t>(i2)];
        const double us[3] = {a.u, b.u, c.u}, vs[3] = {a.v, b.v, c.v};
        if (!std::all_of(us, us + 3, [](double x) { return std::isfinite(x); }) ||
            !std::all_of(vs, vs + 3, [](double x) { return std::isfinite(x); }))
            continue;
        const auto [u0, u1] = tileSpan(*std::min_element(us, us + 3), *std::max_element(us, us + 3));
        const auto [v0, v1] = tileSpan(*std::min_element(vs, vs + 3), *std::max_element(vs, vs + 3));
        // Counts the tiles of the bounding box, an upper limit on the pieces, since a slanted
        // triangle may miss some. With u from 0 to 2.5 and v from 0 to 1 that is 3 × 1 = 3.
        const double tiles = (u1 - u0 + 1) * (v1 - v0 + 1);
        // Far out, whole tile numbers stop being exact; such a triangle is drawn from one copy, as is
        // everything past the piece budget.
        const bool far = std::max({std::abs(u0), std::abs(u1), std::abs(v0), std::abs(v1)}) > 1e7;
        if (!far && !pinned && static_cast<double>(pieces) + tiles > static_cast<double>(kMaxPieces)) {
            Trace::once("texture repeat: a mesh needs more than " + std::to_string(kMaxPieces) +
                        " pieces; the rest is drawn from one copy of the texture");
            // Stays set for the rest of the mesh, so later triangles go out whole even if they
            // would fit the budget.
            pinned = true;
        }
        if (far || pinned) {
            const int base = static_cast<int>(outVertices.size());
            for (const MeshVertex* m : {&a, &b, &c}) emit(*m, u0, v0);
            for (int k = 0; k < 3; ++k) outIndices.push_back(base + k);
            continue;
        }
        for (double tu = u0; tu <= u1; ++tu) {
            for (double tv = v0; tv <= v1; ++tv) {
                // The two member buffers take turns as input and output and keep their storage
                // between calls. After four clips, an even number, the result is back in poly_.
                poly_.assign({a, b, c});
                clipBy(poly_, scratch_, true, tu, 1);
                clipBy(scratch_, poly_, true, tu + 1, -1);
                clipBy(poly_, scratch_, false, tv, 1);
                clipBy(scratch_, poly_, false, tv + 1, -1);
                // Fewer than three corners means the triangle misses this tile of its bounding
                // box.
                if (poly_.size() < 3) continue;
                ++pieces;
                const int base = static_cast<int>(outVertices.size());
                for (const MeshVertex& m : poly_) emit(m, tu, tv);
                // A triangle clipped by straight borders stays convex, so a fan from its first
                // corner fills it. Five corners give (0,1,2), (0,2,3) and (0,3,4), in the original
                // winding.
                for (std::size_t k = 1; k + 1 < poly_.size(); ++k) {
                    outIndices.push_back(base);
                    outIndices.push_back(base + static_cast<int>(k));
                    outIndices.push_back(base + static_cast<int>(k) + 1);
                }
            }
        }
    }
}

}  // namespace gld
