#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/ClipIssue.h"

namespace gld {

// Checks clip files against the clip convention (docs/clips.md): well-formed SVG with a usable
// viewBox; frame groups numbered 1..n in order, only directly in the clip or in a named child;
// labels unique on each timeline; ids well-formed and unique within each frame; text fields with
// a box, a known face and valid alignments; embedded clips that exist and do not embed
// themselves; nothing that refers outside the file; families numbered without gaps.
class ClipChecker {
public:
    // Every clip in the folder: <Class>.svg files and <Class>/ family folders. A folder that
    // does not exist has nothing to check.
    static std::vector<ClipIssue> checkFolder(const std::filesystem::path& folder);
    // One clip's text. `familyFrame`: the file is one frame of a family. `classes`, when given,
    // are the classes data-clip may name. `embeds`, when given, receives the classes it names.
    static std::vector<ClipIssue> checkText(std::string_view svg, const std::string& file, bool familyFrame = false,
                                            const std::set<std::string>* classes = nullptr,
                                            std::set<std::string>* embeds = nullptr);
};

}  // namespace gld
