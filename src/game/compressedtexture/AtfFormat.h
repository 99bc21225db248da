#pragma once
#include <string>

namespace gld::atf {

// Pixel formats of a compressed-texture container. The writer gives RGB888 for an opaque bitmap
// and RGBA88888 for one with alpha; it never writes Compressed.
struct AtfFormat {
    static constexpr int RGB888 = 0;
    static constexpr int RGBA88888 = 1;
    static constexpr int Compressed = 2;

    static std::string getFormat(int format) {
        switch (format) {
            case RGB888: return "RGB888";
            case RGBA88888: return "RGBA88888";
            case Compressed: return "Compressed";
            default: return "UNKNOWN ATF FORMAT";
        }
    }
};

}  // namespace gld::atf
