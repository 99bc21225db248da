#include "platform/display/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Trace.h"

namespace gld {
namespace {

// > 0 when a, b, c turn the way of a positive-area outline.
double turn(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Inside or on the edge of the (positively turning) triangle a, b, c.
bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

}  // namespace

double PolygonTriangulator::doubledArea(std::span<const Point> points) {
    double sum = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        if (!finite(a) || !finite(b)) continue;
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool PolygonTriangulator::isEar(int prev, int cur, int next) {
    const Point& a = points_[static_cast<std::size_t>(prev)];
    const Point& b = points_[static_cast<std::size_t>(cur)];
    const Point& c = points_[static_cast<std::size_t>(next)];
    if (!(turn(a, b, c) > 0)) return false;
    // Only reflex corners can lie inside a convex corner's triangle. A point sitting exactly on one of
    // the ear's corners (a self-touching outline) does not block it, but then the cut it would make
    // must run inside the outline.
    bool touching = false;
    for (int i = next_[static_cast<std::size_t>(next)]; i != prev; i = next_[static_cast<std::size_t>(i)]) {
        ++work_;
        if (!reflex_[static_cast<std::size_t>(i)]) continue;
        const Point& p = points_[static_cast<std::size_t>(i)];
        if (p == a || p == b || p == c) {
            touching = true;
            continue;
        }
        if (inTriangle(p, a, b, c)) return false;
    }
    return !touching || insideRing({(a.x + c.x) / 2, (a.y + c.y) / 2}, cur);
}

bool PolygonTriangulator::insideRing(const Point& p, int start) {
    // Even-odd crossings of the remaining outline.
    bool inside = false;
    int i = start;
    do {
        ++work_;
        const Point& a = points_[static_cast<std::size_t>(i)];
        const Point& b = points_[static_cast<std::size_t>(next_[static_cast<std::size_t>(i)])];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        i = next_[static_cast<std::size_t>(i)];
    } while (i != start);
    return inside;
}

void PolygonTriangulator::triangulate(std::span<const Point> points, std::vector<int>& indices) {
    indices.clear();
    if (points.size() > kMaxPoints) {
        Trace::once("polygon: an outline of " + std::to_string(points.size()) + " points is cut at " +
                    std::to_string(kMaxPoints));
        points = points.first(kMaxPoints);
    }
    points_ = points;

    // The ring of usable points: finite, and not a repeat of the one before.
    std::vector<int>& ring = prev_;  // borrowed as scratch for the first pass
    ring.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!finite(points[i])) continue;
        if (!ring.empty() && points[static_cast<std::size_t>(ring.back())] == points[i]) continue;
        ring.push_back(static_cast<int>(i));
    }
    while (ring.size() > 1 &&
           points[static_cast<std::size_t>(ring.back())] == points[static_cast<std::size_t>(ring.front())])
        ring.pop_back();
    if (ring.size() < 3) return;

    // Orientation: walk the ring so that it turns positively.
    double area = 0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const Point& a = points[static_cast<std::size_t>(ring[k])];
        const Point& b = points[static_cast<std::size_t>(ring[(k + 1) % ring.size()])];
        area += a.x * b.y - b.x * a.y;
    }
    if (!(std::abs(area) > 0)) return;
    if (area < 0) std::reverse(ring.begin(), ring.end());

    const std::size_t n = points.size();
    std::vector<int> order(ring.begin(), ring.end());
    prev_.assign(n, -1);
    next_.assign(n, -1);
    reflex_.assign(n, 0);
    const std::size_t m = order.size();
    for (std::size_t k = 0; k < m; ++k) {
        const int i = order[k];
        prev_[static_cast<std::size_t>(i)] = order[(k + m - 1) % m];
        next_[static_cast<std::size_t>(i)] = order[(k + 1) % m];
    }
    auto refreshReflex = [&](int i) {
        const std::size_t u = static_cast<std::size_t>(i);
        reflex_[u] = turn(points[static_cast<std::size_t>(prev_[u])], points[u],
                          points[static_cast<std::size_t>(next_[u])]) <= 0;
    };
    for (int i : order) refreshReflex(i);

    indices.reserve((m - 2) * 3);
    std::size_t remaining = m;
    int cur = order[0];
    std::size_t misses = 0;
    work_ = 0;
    auto clip = [&](int c) {
        const std::size_t u = static_cast<std::size_t>(c);
        const int p = prev_[u], nx = next_[u];
        if (turn(points[static_cast<std::size_t>(p)], points[u], points[static_cast<std::size_t>(nx)]) > 0) {
            indices.push_back(p);
            indices.push_back(c);
            indices.push_back(nx);
        }
        next_[static_cast<std::size_t>(p)] = nx;
        prev_[static_cast<std::size_t>(nx)] = p;
        --remaining;
        refreshReflex(p);
        refreshReflex(nx);
        misses = 0;
        return nx;
    };
    while (remaining > 3) {
        if (work_ > kWorkBudget) {
            // A huge tangled outline: finish in order without looking for ears, so it stays cheap.
            Trace::once("polygon: an outline of " + std::to_string(m) + " points is too tangled to cut cleanly");
            while (remaining > 3) cur = clip(cur);
            break;
        }
        const std::size_t u = static_cast<std::size_t>(cur);
        if (isEar(prev_[u], cur, next_[u])) {
            cur = clip(cur);
            continue;
        }
        cur = next_[u];
        if (++misses < remaining) continue;
        // A whole round without an ear: the outline crosses itself (or rounding has bitten). Cut the
        // corner that turns least, which keeps the shape closest to its outline, and go on.
        int best = cur;
        double bestTurn = -INFINITY;
        int i = cur;
        for (std::size_t k = 0; k < remaining; ++k, i = next_[static_cast<std::size_t>(i)]) {
            ++work_;
            const std::size_t w = static_cast<std::size_t>(i);
            const Point& a = points[static_cast<std::size_t>(prev_[w])];
            const Point& c = points[static_cast<std::size_t>(next_[w])];
            const double len = std::hypot(c.x - a.x, c.y - a.y) + 1e-300;
            const double t = turn(a, points[w], c) / len;
            if (t > bestTurn) {
                bestTurn = t;
                best = i;
            }
        }
        cur = clip(best);
    }
    clip(cur);
}

}  // namespace gld
