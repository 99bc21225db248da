#pragma once
#include "platform/skeleton/Channel.h"

namespace gld {

// What one movement does to one bone, on top of the bone's setup pose: a rotation (radians) and
// a translation added to it, scales multiplied into it.
struct BoneTimeline {
    int bone = 0;  // index into the armature's bones
    Channel rotation, x, y, scaleX, scaleY;
};

}  // namespace gld
