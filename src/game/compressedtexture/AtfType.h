#pragma once
#include <string>

namespace gld::atf {

// Texture types of a compressed-texture container.
struct AtfType {
    static constexpr int NORMAL = 0;
    static constexpr int CUBE_MAP = 1;

    static std::string getType(int type) {
        switch (type) {
            case NORMAL: return "NORMAL";
            case CUBE_MAP: return "CUBE_MAP";
            default: return "UNKNOWN ATF TYPE";
        }
    }
};

}  // namespace gld::atf
