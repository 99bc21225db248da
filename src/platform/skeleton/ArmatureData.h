#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/MovementData.h"

namespace gld {

// One armature as read: its bones (every parent before its children) and movements.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    // -1 when there is none of that name.
    int boneIndex(std::string_view bone) const {
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == bone) return static_cast<int>(i);
        return -1;
    }
    const MovementData* movement(std::string_view name) const {
        for (const MovementData& m : movements)
            if (m.name == name) return &m;
        return nullptr;
    }
};

}  // namespace gld
