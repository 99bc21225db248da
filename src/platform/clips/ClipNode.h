#pragma once
#include <pugixml.hpp>

#include <string>

namespace gld {

class ClipDocument;

// A named element found in a clip: the document it sits in (the clip's own, or one of the clips
// it embeds, all kept alive by the clip's document) and its path, the ids of its named ancestors
// and its own joined by "/" ("hungerBar/barGradient"). A path names one child of an instance:
// the same id in several frames of one timeline is the same child.
struct ClipNode {
    const ClipDocument* document = nullptr;  // non-owning
    pugi::xml_node node;
    std::string path;

    explicit operator bool() const { return document != nullptr && node; }
};

}  // namespace gld
