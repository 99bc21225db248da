#pragma once
#include <pugixml.hpp>

#include <string>

namespace gld {

// Every clip file is treated as hostile: before the runtime keeps a parsed clip, this removes
// whatever could make librsvg reach outside the file or run anything — references to other files
// or URLs (href, url(...), @import), scripts and event handlers, raster images (clips are vector
// art; pictures come as textures), elements of other XML vocabularies — and elements nested
// deeper than the runtime walks.
class SvgSanitizer {
public:
    struct Report {
        int externalReferences = 0;
        int scripts = 0;
        int images = 0;
        int foreign = 0;  // elements and attributes of other vocabularies (editor metadata and the like)
        int tooDeep = 0;
        bool clean() const { return externalReferences + scripts + images + foreign + tooDeep == 0; }
        // "left out 2 external references and 1 script", or empty when clean.
        std::string sentence() const;
    };

    // Removes what is listed above from below `root` (and from its attributes).
    static Report clean(pugi::xml_node root, int maxDepth);

    // Why the element itself would be removed (its children aside); empty when it stays.
    static std::string elementProblem(pugi::xml_node element);
    // Why the attribute would be removed; empty when it stays. Namespace declarations and
    // editor attributes are dropped without counting as a problem.
    static std::string attributeProblem(pugi::xml_attribute attribute);
};

}  // namespace gld
