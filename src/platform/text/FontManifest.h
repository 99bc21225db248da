#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.h"

namespace gld {

// The list of faces in a font folder (faces.txt), one a line:
//     <face name> <file> <nominal size> [bold]
//     default <face name>
// Blank lines and lines starting with '#' are skipped. Files are named relative to the folder
// and must stay inside it. A bad line is traced with its number and skipped; the rest stands.
class FontManifest {
public:
    static constexpr std::string_view kFileName = "faces.txt";

    std::vector<FontFace> faces;
    std::string defaultFace;  // empty: the first face

    // Reads <dir>/faces.txt. A missing or unreadable file gives an empty manifest and a trace.
    static FontManifest load(const std::filesystem::path& dir);
    // Parses manifest text; `source` names it in traces.
    static FontManifest parse(std::string_view text, const std::filesystem::path& dir, std::string_view source);
};

}  // namespace gld
