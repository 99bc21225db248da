/*
 * Maps a URL's ending or a configured text to one of the constants in ALL; the returned view
 * points at the constant, not into the argument.
 */
#include "framework/SKAssetType.h"

#include <cctype>

namespace gld {
namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view SKAssetType::fromUrl(std::string_view url) {
    for (std::string_view kind : ALL) {
        if (kind == UNKNOWN) continue;
        // No dot is required before the ending: "a/levels.XML" and "myxml" both give "xml".
        if (url.size() >= kind.size() && equalNoCase(url.substr(url.size() - kind.size()), kind)) return kind;
    }
    return UNKNOWN;
}

std::string_view SKAssetType::named(std::string_view text) {
    for (std::string_view kind : ALL)
        if (equalNoCase(text, kind)) return kind;
    return {};
}

}  // namespace gld
