#pragma once
#include <array>
#include <string>
#include <string_view>

namespace gld {

// The kinds of asset a configuration names.
struct SKAssetType {
    static constexpr std::string_view SWF = "swf";  // a clip library (see ClipSymbols)
    static constexpr std::string_view XML = "xml";
    static constexpr std::string_view ZIP = "zip";
    static constexpr std::string_view THIRD = "3rd";  // a zip archive by another ending
    static constexpr std::string_view JSON = "json";
    static constexpr std::string_view UNKNOWN = "?";  // never loaded
    static constexpr std::array<std::string_view, 6> ALL = {SWF, XML, ZIP, THIRD, JSON, UNKNOWN};

    // The kind whose value ends the URL (letter case ignored), else "?".
    static std::string_view fromUrl(std::string_view url);
    // The kind a text names (letter case ignored), or empty when it names none.
    static std::string_view named(std::string_view text);
    static bool isZip(std::string_view kind) { return kind == ZIP || kind == THIRD; }
};

}  // namespace gld
