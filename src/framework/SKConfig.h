#pragma once
#include <pugixml.hpp>

#include <string_view>

namespace gld {

// Reads the configuration document into SKSettings, the named values (SKValue) and the asset
// registry (SKAsset). The root element's name is not examined; its direct children are read by
// name, elements of other names are ignored, a missing attribute reads as empty text.
class SKConfig {
public:
    static void parse(const pugi::xml_document& data);
    // The document in `text`; false (traced, nothing set) when the text is not well-formed XML.
    static bool parseText(std::string_view text);
};

}  // namespace gld
