#pragma once

namespace gld {

// A colour of an emitter document: red, green, blue and opacity, each 0 to 1 (straight, not
// premultiplied). Variances use the same four channels as plus-or-minus amounts.
struct PexColor {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const PexColor&) const = default;
};

}  // namespace gld
