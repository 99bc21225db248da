#pragma once
#include <string>

namespace gld {

// A movement asked of a fighter's figure: the skeleton movement's name, looping or once, and the
// eyes and mouth ids (Eyes, Mouth). An empty name asks for no movement.
struct Pose {
    std::string name;
    bool loop = false;
    int eyes = 0;
    int mouth = 0;

    bool operator==(const Pose&) const = default;
};

}  // namespace gld
