#pragma once
#include <cstddef>

namespace gld {

// What a skeleton file may hold; anything beyond is refused (traced) rather than read.
struct SkeletonLimits {
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr std::size_t kMaxArmatures = 256;
    static constexpr std::size_t kMaxBones = 512;
    static constexpr std::size_t kMaxMovements = 512;
    static constexpr std::size_t kMaxKeys = 4096;  // per channel, and draw-order keys per movement
    static constexpr std::size_t kMaxTextures = 8192;
    static constexpr std::size_t kMaxNameBytes = 128;
    static constexpr int kMaxNesting = 8;  // sub-armatures inside sub-armatures
    static constexpr double kMaxFrameRate = 1000;
    static constexpr double kMaxLengthSeconds = 3600;
    static constexpr double kMaxCoordinate = 1e6;  // positions and places
    static constexpr double kMaxScale = 1e3;
};

}  // namespace gld
