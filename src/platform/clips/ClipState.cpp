/*
 * Stores what code set on children under slash-joined id paths, resolves names to elements of the
 * SVG tree, and holds on to parsed librsvg documents. A search runs depth first and steps into
 * embedded clips; its outcome, hit or miss, is noted in the shared document, so other states of
 * that document reuse it. The const methods still change these caches, and a handle pointer lasts
 * only until a later handleFor call rearranges them.
 */
#include "platform/clips/ClipState.h"

#include <cstring>

namespace gld {
namespace {

// With two entries, the measuring text and the drawing text of one state can stay parsed side by
// side.
constexpr std::size_t kCachedHandles = 2;
// Nested elements and steps into embedded clips both count, so a clip that embeds itself cannot
// recurse without end.
constexpr int kMaxSearchDepth = 256;

std::string joined(const std::string& prefix, std::string_view id) {
    return prefix.empty() ? std::string(id) : prefix + "/" + std::string(id);
}

}  // namespace

// A null document is replaced by an empty one, which is why the other methods use document_
// without a check.
ClipState::ClipState(std::shared_ptr<const ClipDocument> document)
    : document_(document ? std::move(document) : ClipDocument::makeEmpty("")) {}

ClipState::ClipState(const ClipState& other)
    : document_(other.document_), frame_(other.frame_), children_(other.children_) {}

const ClipChildState* ClipState::stateOf(std::string_view path) const {
    const auto it = children_.find(path);
    return it == children_.end() ? nullptr : &it->second;
}

// Creates a default entry on first use. References into the map stay valid while other children
// are added.
ClipChildState& ClipState::edit(const std::string& path) { return children_[path]; }

ClipNode ClipState::findOne(const ClipDocument& doc, pugi::xml_node scope, const std::string& prefix,
                            std::string_view id, int depth) const {
    if (depth > kMaxSearchDepth) return {};
    // The search goes on at the root of the embedded clip and not among the element's own
    // children. The prefix carries over, so paths run on through the embedding.
    if (const ClipDocument* inner = doc.embedded(scope)) {
        return findOne(*inner, inner->root(), prefix, id, depth + 1);
    }
    for (pugi::xml_node c = scope.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char* own = c.attribute("id").value();
        // An element without an id adds nothing to the path: "b" in an unnamed group below "a" is
        // "a/b".
        const std::string path = *own ? joined(prefix, own) : prefix;
        if (*own && id == own) return {&doc, c, path};
        if (ClipNode hit = findOne(doc, c, path, id, depth + 1)) return hit;
    }
    return {};
}

ClipNode ClipState::find(std::string_view name, const ClipNode* scope) const {
    if (name.empty()) return {};
    // The scope's path is part of the key, since the same name can lead to different elements
    // below different scopes.
    const std::string key = (scope ? scope->path : std::string()) + "|" + std::string(name);
    if (const ClipNode* known = document_->foundBefore(key)) return *known;

    ClipNode at = scope && *scope ? *scope : ClipNode{document_.get(), document_->root(), ""};
    std::string_view rest = name;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view id = rest.substr(0, slash);
        // Each part is looked for at any depth below the previous hit, so "a/b" may end at the
        // path "a/x/b". An empty part, as in "a//b" or "a/", finds nothing.
        at = id.empty() ? ClipNode{} : findOne(*at.document, at.node, at.path, id, 0);
        if (!at || slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    document_->noteFound(key, at);
    return at;
}

const ClipTimeline& ClipState::timelineOf(const ClipNode& node) const {
    if (!node) return document_->rootTimeline();
    // An element that embeds a clip follows the frames of that clip's root, not any frame groups
    // of its own.
    if (const ClipDocument* inner = node.document->embedded(node.node)) return inner->rootTimeline();
    return node.document->timelineOf(node.node);
}

const SvgHandle* ClipState::handleFor(const std::string& svg, std::string& error) const {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i].first == svg) {
            if (i + 1 != handles_.size()) {
                // Moving the hit to the back keeps the order of use: holding A and B, a request
                // for A makes B the next to go when C arrives.
                auto entry = std::move(handles_[i]);
                handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
                handles_.push_back(std::move(entry));
            }
            return &handles_.back().second;
        }
    }
    SvgHandle h = SvgHandle::fromText(svg, error);
    // A refused text returns before anything is dropped, so the handles already held survive it.
    if (!h.ok()) return nullptr;
    if (handles_.size() >= kCachedHandles) handles_.erase(handles_.begin());
    handles_.emplace_back(svg, std::move(h));
    return &handles_.back().second;
}

}  // namespace gld
