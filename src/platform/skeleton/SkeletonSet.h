#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/ArmatureData.h"

namespace gld {

// The content of one skeleton file: the part pictures it declares (texture names; the picture of
// "helmet/helmet7" is helmet/helmet7.svg beside the file) and its armatures. Only armatures that
// passed every check are here.
struct SkeletonSet {
    std::string name;
    std::filesystem::path folder;
    std::vector<std::string> textures;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

}  // namespace gld
