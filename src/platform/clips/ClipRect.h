#pragma once
#include <algorithm>

namespace gld {

// A rectangle in a clip's coordinates (units, y down). Empty when it has no area.
struct ClipRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool empty() const { return !(width > 0 && height > 0); }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // The smallest rectangle holding both; an empty side adds nothing.
    ClipRect united(const ClipRect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        const double l = std::min(x, o.x);
        const double t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

}  // namespace gld
