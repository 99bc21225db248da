#pragma once
#include <string>

namespace gld {

// One bone of an armature as its file gives it: its parent (an index into the armature's bones,
// always an earlier one; -1 for a top-level bone), its setup pose in the parent's space (rotation
// in radians, clockwise with y down), its place in the drawing order and what it shows: a part
// picture, a sub-armature, both or nothing.
struct BoneData {
    std::string name;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    double z = 0;
    std::string image;     // texture name, "" for none
    std::string armature;  // sub-armature name, "" for none
};

}  // namespace gld
