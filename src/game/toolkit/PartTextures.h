#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// The sixteen part-texture name tables of the figures: one list per kind of swappable part, entry
// n − 1 naming the picture of look or item number n (number 0 means no part and has no entry).
// A figure reads a table by its name, the kind followed by "Textures" (weaponTextures for the
// kind "weapon"). Sizes come from the catalogue's fixed maxima.
class PartTextures {
public:
    // The table names, in the order the factory set-up fills them.
    static const std::array<std::string_view, 16>& tableNames();
    // The table of that name ("weaponTextures"); an empty list for an unknown name.
    static const std::vector<std::string>& table(std::string_view tableName);
    // The texture of number n of a kind ("weapon", 14 → "weapon/axes/weapon14"); nothing for 0,
    // a number above the table's maximum or an unknown kind.
    static std::optional<std::string> name(std::string_view kind, int number);
};

}  // namespace gld
