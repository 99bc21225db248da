#pragma once
#include <filesystem>
#include <string>

namespace gld {

// One face the game asks for by name, and the font file that serves it.
struct FontFace {
    std::string name;            // what text fields and drawn clips ask for, e.g. a family name in an SVG
    std::filesystem::path file;  // a TrueType or OpenType file
    float nominalSize = 18;      // the size a text gets when it sets none
    bool bold = false;           // draw it bold (emboldened when the file itself is not a bold weight)
};

}  // namespace gld
