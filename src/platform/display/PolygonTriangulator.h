#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "platform/display/Point.h"

namespace gld {

// Cuts a simple polygon (its outline in order, either way round, not closed by a repeated first
// point) into triangles by ear clipping. The triangles come out as index triples into the given
// points, counter-clockwise in a y-down space (as the outline's own orientation would be drawn).
//
// Hostile outlines are survived, never looped on: points that are not finite, repeated neighbours
// and straight-through points are left out; an outline with no area gives no triangles; a
// self-touching outline (a vertex visiting another's place) is cut as the simple polygon it
// bounds; a self-crossing one, which has no ear at some point, is finished by cutting the
// flattest remaining corner, so it draws something close to its outline. Outlines longer than
// kMaxPoints are cut at that many points (traced).
class PolygonTriangulator {
public:
    static constexpr std::size_t kMaxPoints = 65536;
    // Corner tests one outline may cost before the rest is cut in order (a tangle of many points).
    static constexpr std::size_t kWorkBudget = 20'000'000;

    // Appends to `indices` (cleared first). Keeps its working buffers from call to call.
    void triangulate(std::span<const Point> points, std::vector<int>& indices);

    // Twice the signed area of the outline (positive when it runs clockwise on a y-down screen).
    static double doubledArea(std::span<const Point> points);

private:
    bool isEar(int prev, int cur, int next);
    bool insideRing(const Point& p, int start);

    std::span<const Point> points_;
    std::vector<int> prev_, next_;
    std::vector<char> reflex_;
    std::size_t work_ = 0;
};

}  // namespace gld
