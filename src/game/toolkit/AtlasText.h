#pragma once
#include <string>
#include <string_view>

namespace gld {

// Pieces of the Sparrow atlas descriptions the toolkit writes.
class AtlasText {
public:
    // A name made safe for a single-quoted XML attribute: sequence names carry texts shown on
    // screen ("miniText" and a knight's name), which may hold quotes, ampersands or angle brackets.
    // The parsed attribute gives the name back unchanged.
    static std::string attribute(std::string_view name);
};

}  // namespace gld
