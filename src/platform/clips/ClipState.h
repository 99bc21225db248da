#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clips/ClipChildState.h"
#include "platform/clips/ClipDocument.h"
#include "platform/clips/ClipNode.h"
#include "platform/clips/SvgHandle.h"

namespace gld {

// The state of one clip instance: its document, its current frame and what code set on its
// children, plus the last librsvg documents made from it (kept so that measuring and then
// drawing the same state parses the SVG once). Shared by the Clip and its ClipChild handles,
// which hold it weakly.
class ClipState {
public:
    explicit ClipState(std::shared_ptr<const ClipDocument> document);
    ClipState(const ClipState& other);  // copies the state, not the cache
    ClipState& operator=(const ClipState&) = delete;

    const ClipDocument& document() const { return *document_; }
    int frame() const { return frame_; }
    void setFrame(int frame) { frame_ = frame; }

    // The child state at a path, or nullptr when code has set nothing on it.
    const ClipChildState* stateOf(std::string_view path) const;
    ClipChildState& edit(const std::string& path);
    // Every child state code has set, by path.
    const std::map<std::string, ClipChildState, std::less<>>& children() const { return children_; }

    // The first element named `name` (or the path "a/b": b below a) in document order below the
    // scope (the whole clip when the scope is null), through every frame and into embedded
    // clips. Empty when there is none.
    ClipNode find(std::string_view name, const ClipNode* scope) const;
    // The timeline of a found element (of the clip itself for an empty node).
    const ClipTimeline& timelineOf(const ClipNode& node) const;

    // A librsvg document of the text, parsed once for as long as it is among the last few asked
    // for; nullptr with the reason in `error` when librsvg refuses the text.
    const SvgHandle* handleFor(const std::string& svg, std::string& error) const;

private:
    ClipNode findOne(const ClipDocument& doc, pugi::xml_node scope, const std::string& prefix, std::string_view id,
                     int depth) const;

    std::shared_ptr<const ClipDocument> document_;
    int frame_ = 1;
    std::map<std::string, ClipChildState, std::less<>> children_;
    mutable std::vector<std::pair<std::string, SvgHandle>> handles_;  // most recent last
};

}  // namespace gld
