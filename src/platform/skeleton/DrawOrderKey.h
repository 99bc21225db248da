#pragma once
#include <utility>
#include <vector>

namespace gld {

// From `time` on (until the next draw-order key) the listed bones draw at these places; bones
// not listed keep their setup place.
struct DrawOrderKey {
    double time = 0;
    std::vector<std::pair<int, double>> places;  // bone index, place (higher draws on top)
};

}  // namespace gld
