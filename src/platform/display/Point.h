#pragma once
#include <cmath>

namespace gld {

// A position or offset in some display object's coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }
    bool operator==(const Point&) const = default;
};

}  // namespace gld
