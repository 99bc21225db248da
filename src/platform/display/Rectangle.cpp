/*
 * Combines rectangles by their edges: the inner or outer ones are picked with min and max, then
 * turned back into a corner and a size.
 */
#include "platform/display/Rectangle.h"

#include <algorithm>

namespace gld {

bool Rectangle::intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }

Rectangle Rectangle::intersection(const Rectangle& o) const {
    const double l = std::max(left(), o.left());
    const double t = std::max(top(), o.top());
    const double r = std::min(right(), o.right());
    const double b = std::min(bottom(), o.bottom());
    // Rectangles that only touch do not overlap: spans 0 to 10 and 10 to 20 give l = r = 10.
    if (!(r > l) || !(b > t)) return {};
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    // When both are empty the result is this one, position included.
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    const double l = std::min(left(), o.left());
    const double t = std::min(top(), o.top());
    const double r = std::max(right(), o.right());
    const double b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::covering(const Rectangle& a, const Rectangle& b) {
    const double l = std::min(a.left(), b.left());
    const double t = std::min(a.top(), b.top());
    const double r = std::max(a.right(), b.right());
    const double bottom = std::max(a.bottom(), b.bottom());
    return {l, t, r - l, bottom - t};
}

Rectangle Rectangle::enclosing(std::span<const Point> points) {
    if (points.empty()) return {};
    // Starts from the first point, not from zero, so that the origin is not pulled into the
    // result.
    double l = points[0].x, r = points[0].x, t = points[0].y, b = points[0].y;
    for (const Point& p : points.subspan(1)) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

}  // namespace gld
