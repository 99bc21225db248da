#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// Reads and parses one JSON data file of the assets (a path such as "data/quests/quests.json").
// A missing, oversized, unreadable or malformed file is traced under `who` and gives nothing.
class TomeDataFile {
public:
    TomeDataFile() = delete;
    static std::optional<Value> read(std::string_view relative, std::string_view who, std::uintmax_t maxBytes);
};

}  // namespace gld
