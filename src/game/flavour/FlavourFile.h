#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

class FlavourList;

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

    // Fills every list from the file's object; when the file is unusable, every list takes its
    // reserve. True when the file and every list were good.
    static bool loadLists(std::string_view owner, std::string_view relativePath, std::span<FlavourList* const> lists);
};

}  // namespace gld
