#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// Reads one of the flavour data files under assets/data/flavour/. The files are written by hand
// and shipped beside the game, so each is treated as hostile: size-capped, parsed strictly and
// required to hold one JSON object.
class FlavourFile {
public:
    static constexpr std::size_t maxBytes = 1u << 20;

    // The object in the file at `relativePath` (below the asset root), or nothing when the file is
    // missing, unreadable, larger than maxBytes, not JSON or not an object. Every failure traces
    // one line that starts with `owner` and names the file.
    static std::optional<Value> read(std::string_view owner, std::string_view relativePath);
};

}  // namespace gld
