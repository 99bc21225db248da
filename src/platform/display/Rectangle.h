#pragma once
#include <span>

#include "platform/display/Point.h"

namespace gld {

// An axis-aligned rectangle: top-left corner and size. A point on the left or top edge is inside,
// one on the right or bottom edge is not (so neighbouring rectangles never both contain a point).
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const;
    // The overlap of both; an empty rectangle (at 0, 0) when they do not overlap.
    Rectangle intersection(const Rectangle& o) const;
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unionWith(const Rectangle& o) const;
    // The smallest rectangle holding both, counting empty ones as the points they stand at.
    static Rectangle covering(const Rectangle& a, const Rectangle& b);

    // The smallest rectangle holding every point.
    static Rectangle enclosing(std::span<const Point> points);

    bool operator==(const Rectangle&) const = default;
};

}  // namespace gld
