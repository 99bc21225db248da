#pragma once
#include <string>

namespace gld {

// A frame label of a clip's timeline: the frame (counted from 1) that carries it.
struct ClipLabel {
    std::string name;
    int frame = 1;

    bool operator==(const ClipLabel&) const = default;
};

}  // namespace gld
