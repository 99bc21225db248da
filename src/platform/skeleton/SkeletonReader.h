#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonSet.h"

namespace gld {

// Reads our skeleton files (the format is in docs/skeletons.md) with the values layer's JSON
// reader. Every file is treated as hostile: a file that cannot be read as a whole (missing,
// oversized, truncated, not JSON, of another format or version, with a bad texture list) gives a
// trace and nothing; an armature with a fault of its own (a wrongly typed or out-of-range value,
// a bone cycle, an unknown parent, texture or sub-armature, a sub-armature that contains itself or
// nests too deep, keys out of order or outside the movement) gives a trace and is left out, and so
// is every armature that shows it. Nothing is ever half read.
class SkeletonReader {
public:
    // `setName` names the set in traces; pictures are looked for in `folder`.
    static std::optional<SkeletonSet> read(std::string_view json, std::string_view setName,
                                           const std::filesystem::path& folder);
    // A file, or a folder holding skeleton.json.
    static std::optional<SkeletonSet> readFile(std::string_view setName, const std::filesystem::path& path);

    // Texture names: segments of letters, digits, '_', '-' and '.' joined by '/', no segment "."
    // or "..", so a picture never lies outside its set's folder.
    static bool validTextureName(std::string_view name);
};

}  // namespace gld
