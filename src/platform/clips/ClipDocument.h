#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/clips/ClipNode.h"
#include "platform/clips/ClipRect.h"
#include "platform/clips/ClipTextDeclaration.h"
#include "platform/clips/ClipTimeline.h"

namespace gld {

// One clip class, parsed once and then only read: the SVG tree (already cleaned of anything that
// could reach outside the file), its timelines, text fields and embedded clips. Instances of the
// class (gld::Clip) share it.
class ClipDocument {
public:
    // Deeper elements are left out (with a trace): nothing the art needs goes near it.
    static constexpr int kMaxDepth = 64;

    // Parses one clip. nullptr with the reason in `problem` when the text is no SVG document.
    // `name` names the clip in traces.
    static std::shared_ptr<ClipDocument> parse(std::string_view svg, const std::string& name, std::string& problem);
    // A family: one SVG text per frame, in frame order; each file's root may carry data-label.
    static std::shared_ptr<ClipDocument> parseFamily(const std::vector<std::string>& frames, const std::string& name,
                                                     std::string& problem);
    // A clip with one empty frame, standing in for one that could not be loaded.
    static std::shared_ptr<ClipDocument> makeEmpty(const std::string& name);

    ClipDocument(const ClipDocument&) = delete;
    ClipDocument& operator=(const ClipDocument&) = delete;

    const std::string& name() const { return name_; }
    // A number no other document of this process has: what a cache may key a document by.
    std::uint64_t serial() const { return serial_; }
    pugi::xml_node root() const { return doc_.document_element(); }
    const ClipRect& viewBox() const { return viewBox_; }
    const ClipTimeline& rootTimeline() const { return rootTimeline_; }
    // The timeline of a named element; a one-frame timeline for one without frame groups.
    const ClipTimeline& timelineOf(pugi::xml_node owner) const;
    // True for a frame group of the root or of a named element.
    bool isFrame(pugi::xml_node node) const;
    // The text field the element is, or nullptr.
    const ClipTextDeclaration* textField(pugi::xml_node node) const;
    // The clip an element with data-clip shows; nullptr for other elements.
    const ClipDocument* embedded(pugi::xml_node node) const;
    // The elements with data-clip and the class each names, for the library to resolve.
    const std::vector<std::pair<pugi::xml_node, std::string>>& embedRequests() const { return embedRequests_; }
    void setEmbedded(pugi::xml_node node, std::shared_ptr<const ClipDocument> clip);
    // What was left out on loading, as a sentence for a trace; empty when nothing was.
    const std::string& cleanupNote() const { return cleanupNote_; }

    // The lookups by name made in this document so far (gld::ClipState::find), shared by all its
    // instances: what a name finds depends on the document alone. Null when not looked up yet.
    const ClipNode* foundBefore(const std::string& key) const {
        const auto it = found_.find(key);
        return it == found_.end() ? nullptr : &it->second;
    }
    void noteFound(const std::string& key, const ClipNode& node) const {
        if (found_.size() < kMaxFoundEntries) found_.emplace(key, node);
    }
    static constexpr std::size_t kMaxFoundEntries = 4096;

private:
    struct NodeHash {
        std::size_t operator()(pugi::xml_node n) const { return n.hash_value(); }
    };
    ClipDocument();
    bool finish(std::string& problem);
    void index(pugi::xml_node node, bool named, int depth);

    std::string name_;
    std::uint64_t serial_ = 0;
    pugi::xml_document doc_;
    ClipRect viewBox_{0, 0, 100, 100};
    ClipTimeline rootTimeline_;
    std::unordered_map<pugi::xml_node, ClipTimeline, NodeHash> timelines_;
    std::unordered_map<pugi::xml_node, ClipTextDeclaration, NodeHash> textFields_;
    std::unordered_map<pugi::xml_node, std::shared_ptr<const ClipDocument>, NodeHash> embedded_;
    std::vector<std::pair<pugi::xml_node, std::string>> embedRequests_;
    std::string cleanupNote_;
    mutable std::map<std::string, ClipNode, std::less<>> found_;
};

}  // namespace gld
