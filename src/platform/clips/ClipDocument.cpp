/*
 * Turns SVG text into a document that can be queried for frames, text fields and embedded clips.
 * parse() loads one file, while parseFamily() merges several files into one tree with a frame
 * group for each; both clean the markup and then call finish(). That step settles the view box and
 * walks the tree once, filling maps keyed by XML node which the lookup methods read later.
 * Embedded clips are only recorded as requests during the walk and are attached afterwards through
 * setEmbedded(). Problems that still leave a usable document are collected in cleanupNote_.
 */
#include "platform/clips/ClipDocument.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/clips/SvgSanitizer.h"
#include "platform/clips/SvgValues.h"
#include "platform/text/Utf8.h"

namespace gld {
namespace {

// Upper limit for a text field's size, and for its leading in both directions.
constexpr double kMaxTextSize = 512;

bool isFrameGroup(pugi::xml_node n) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), "g") == 0 && n.attribute("data-frame");
}

// Numbers frames by document order and ignores the value of data-frame: groups marked 3 and 1
// become frames 1 and 2. Only direct children count. A label takes the list size after its group
// was added, which gives it a frame number starting at 1.
ClipTimeline framesOf(pugi::xml_node owner) {
    ClipTimeline tl;
    for (pugi::xml_node c = owner.first_child(); c; c = c.next_sibling()) {
        if (!isFrameGroup(c)) continue;
        tl.frames.push_back(c);
        const std::string_view label = c.attribute("data-label").value();
        if (!label.empty()) tl.labels.push_back({std::string(label), static_cast<int>(tl.frames.size())});
    }
    return tl;
}

bool parseXml(pugi::xml_document& doc, std::string_view svg, std::string& problem) {
    const std::string text = Utf8::sanitize(svg);
    // Whitespace-only text nodes are kept because gatherText() needs them: without them, two
    // tspans separated by a blank would run together as one word. Error offsets count bytes of the
    // sanitized text, not of the input.
    const pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!r) {
        problem = std::string("malformed XML (") + r.description() + " at byte " + std::to_string(r.offset) + ")";
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        problem = "no root element";
        return false;
    }
    if (std::strcmp(root.name(), "svg") != 0) {
        problem = std::string("the root element is <") + root.name() + ">, not <svg>";
        return false;
    }
    return true;
}

// Trims both ends and shrinks each run of blanks to one space. A blank is only remembered, then
// written when another character follows, so "  a \n b " becomes "a b" and trailing blanks are
// dropped.
void collapseBlanks(std::string& s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        const bool b = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (b) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    s.swap(out);
}

void gatherText(pugi::xml_node n, std::string& out, int depth) {
    if (depth > ClipDocument::kMaxDepth) return;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
        } else if (c.type() == pugi::node_element) {
            gatherText(c, out, depth + 1);
        }
    }
}

// Reads a text element's declaration, or returns nothing when its box is unreadable, out of range
// or negative in size; a box of zero size is accepted. Unknown alignment words leave the defaults
// in place.
std::optional<ClipTextDeclaration> textSpecOf(pugi::xml_node e) {
    const auto box = SvgValues::numbers(e.attribute("data-box").value(), 4);
    if (!box) return std::nullopt;
    for (double v : *box) {
        if (std::abs(v) > SvgValues::kMaxCoordinate) return std::nullopt;
    }
    if ((*box)[2] < 0 || (*box)[3] < 0) return std::nullopt;
    ClipTextDeclaration s;
    s.box = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    const std::string_view align = e.attribute("data-align").value();
    if (align == "center" || align == "centre") s.align = TextAlign::Center;
    if (align == "right") s.align = TextAlign::Right;
    const std::string_view valign = e.attribute("data-valign").value();
    if (valign == "middle" || valign == "center") s.valign = TextVAlign::Center;
    if (valign == "bottom") s.valign = TextVAlign::Bottom;
    s.face = e.attribute("data-face").value();
    if (s.face.empty()) {
        std::string family = e.attribute("font-family").value();
        // Without data-face, the first family of the list is used with its quotes removed: "'Open
        // Sans', serif" gives "Open Sans".
        family = family.substr(0, family.find(','));
        family.erase(std::remove_if(family.begin(), family.end(), [](char c) { return c == '\'' || c == '"'; }),
                     family.end());
        collapseBlanks(family);
        s.face = family;
    }
    auto size = SvgValues::number(e.attribute("data-size").value());
    // font-size counts only if data-size is not a number. A data-size of 0 is a number, so it
    // blocks this fallback and the default size stays.
    if (!size) size = SvgValues::number(e.attribute("font-size").value());
    if (size && *size > 0) s.size = std::min(*size, kMaxTextSize);
    const std::string_view wrap = e.attribute("data-wrap").value();
    s.wrap = !(wrap == "false" || wrap == "no" || wrap == "0");
    if (const auto leading = SvgValues::number(e.attribute("data-leading").value())) {
        s.leading = std::clamp(*leading, -kMaxTextSize, kMaxTextSize);
    }
    gatherText(e, s.text, 0);
    collapseBlanks(s.text);
    s.color = SvgValues::color(e.attribute("fill").value());
    return s;
}

}  // namespace

ClipDocument::ClipDocument() {
    // One counter shared by all documents; being atomic, it hands out distinct serials even when
    // documents are created on several threads.
    static std::atomic<std::uint64_t> next{1};
    serial_ = next++;
}

std::shared_ptr<ClipDocument> ClipDocument::parse(std::string_view svg, const std::string& name, std::string& problem) {
    std::shared_ptr<ClipDocument> d(new ClipDocument());
    d->name_ = name;
    if (!parseXml(d->doc_, svg, problem)) return nullptr;
    // Must come before finish(), which stores handles to nodes of this tree and may append to the
    // note assigned here.
    d->cleanupNote_ = SvgSanitizer::clean(d->root(), kMaxDepth).sentence();
    if (!d->finish(problem)) return nullptr;
    return d;
}

std::shared_ptr<ClipDocument> ClipDocument::parseFamily(const std::vector<std::string>& frames, const std::string& name,
                                                        std::string& problem) {
    std::shared_ptr<ClipDocument> d(new ClipDocument());
    d->name_ = name;
    pugi::xml_node root = d->doc_.append_child("svg");
    std::string notes;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // The group is added before the file is parsed, so a malformed file leaves an empty frame
        // and the later frames keep their numbers.
        pugi::xml_node g = root.append_child("g");
        g.append_attribute("data-frame") = number.c_str();
        pugi::xml_document one;
        std::string why;
        if (!parseXml(one, frames[i], why)) {
            notes += (notes.empty() ? "" : "; ") + ("frame " + number + " is empty: " + why);
            continue;
        }
        const pugi::xml_node frameRoot = one.document_element();
        // One level less than the limit, because the content ends up one level deeper, inside the
        // frame group.
        const std::string left = SvgSanitizer::clean(frameRoot, kMaxDepth - 1).sentence();
        if (!left.empty()) notes += (notes.empty() ? "" : "; ") + ("frame " + number + ": " + left);
        // The first file alone decides the family's view box; those of later files are dropped.
        if (i == 0) {
            if (const pugi::xml_attribute vb = frameRoot.attribute("viewBox"))
                root.append_attribute("viewBox") = vb.value();
        }
        // These belong to the outer svg element or, like data-frame, would clash with the group's
        // own number. Other root attributes, such as fill, move to the group so that its content
        // still inherits them.
        static constexpr std::array<std::string_view, 8> kSvgOnly{
            "width", "height", "viewBox", "x", "y", "version", "preserveAspectRatio", "data-frame"};
        for (pugi::xml_attribute a = frameRoot.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view an = a.name();
            if (std::find(kSvgOnly.begin(), kSvgOnly.end(), an) != kSvgOnly.end()) continue;
            g.append_attribute(a.name()) = a.value();
        }
        // Deep copies are needed, since the frame's own XML document is destroyed at the end of
        // this iteration.
        for (pugi::xml_node c = frameRoot.first_child(); c; c = c.next_sibling()) g.append_copy(c);
    }
    d->cleanupNote_ = notes;
    if (!d->finish(problem)) return nullptr;
    return d;
}

std::shared_ptr<ClipDocument> ClipDocument::makeEmpty(const std::string& name) {
    std::shared_ptr<ClipDocument> d(new ClipDocument());
    d->name_ = name;
    // A root without children makes finish() succeed without adding a view box note.
    d->doc_.append_child("svg");
    std::string ignored;
    d->finish(ignored);
    return d;
}

bool ClipDocument::finish(std::string& problem) {
    const pugi::xml_node r = root();
    if (!r) {
        problem = "no root element";
        return false;
    }
    bool viewBoxOk = false;
    if (const auto vb = SvgValues::numbers(r.attribute("viewBox").value(), 4)) {
        const bool sane =
            std::all_of(vb->begin(), vb->end(), [](double v) { return std::abs(v) <= SvgValues::kMaxCoordinate; });
        if (sane && (*vb)[2] > 0 && (*vb)[3] > 0) {
            viewBox_ = {(*vb)[0], (*vb)[1], (*vb)[2], (*vb)[3]};
            viewBoxOk = true;
        }
    }
    // The width and height may supply a view box starting at 0,0, but the note is added even then.
    // A root with no children is not reported.
    if (!viewBoxOk && r.first_child()) {
        const auto w = SvgValues::number(r.attribute("width").value());
        const auto h = SvgValues::number(r.attribute("height").value());
        if (w && h && *w > 0 && *h > 0 && *w <= SvgValues::kMaxCoordinate && *h <= SvgValues::kMaxCoordinate) {
            viewBox_ = {0, 0, *w, *h};
        }
        const std::string note = "it has no usable viewBox";
        cleanupNote_ += (cleanupNote_.empty() ? "" : "; ") + note;
    }
    rootTimeline_ = framesOf(r);
    // The root is passed as unnamed, whatever its id, because its frames are already held in
    // rootTimeline_.
    index(r, false, 0);
    return true;
}

void ClipDocument::index(pugi::xml_node node, bool named, int depth) {
    if (depth > kMaxDepth) return;
    // Only a named element owns a timeline, so frame groups inside an unnamed group are treated as
    // ordinary content and isFrame() answers false for them.
    if (named) {
        ClipTimeline tl = framesOf(node);
        if (!tl.frames.empty()) timelines_.emplace(node, std::move(tl));
    }
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const bool childNamed = *c.attribute("id").value() != '\0';
        if (childNamed && std::strcmp(c.name(), "text") == 0 && c.attribute("data-box")) {
            if (auto spec = textSpecOf(c)) textFields_.emplace(c, std::move(*spec));
        }
        // Unlike a text field, an embedding element needs no id to be recorded.
        if (const std::string_view clip = c.attribute("data-clip").value(); !clip.empty()) {
            embedRequests_.emplace_back(c, std::string(clip));
        }
        index(c, childNamed, depth + 1);
    }
}

const ClipTimeline& ClipDocument::timelineOf(pugi::xml_node owner) const {
    // Shared by every element without frame groups, and static so that the returned reference
    // stays valid.
    static const ClipTimeline kOneFrame;
    if (owner == root()) return rootTimeline_;
    const auto it = timelines_.find(owner);
    return it == timelines_.end() ? kOneFrame : it->second;
}

bool ClipDocument::isFrame(pugi::xml_node node) const {
    if (!isFrameGroup(node)) return false;
    const pugi::xml_node p = node.parent();
    return p == root() || timelines_.count(p) > 0;
}

const ClipTextDeclaration* ClipDocument::textField(pugi::xml_node node) const {
    const auto it = textFields_.find(node);
    return it == textFields_.end() ? nullptr : &it->second;
}

// The pointer is borrowed: embedded_ keeps its share of the clip until setEmbedded() replaces the
// entry for that node.
const ClipDocument* ClipDocument::embedded(pugi::xml_node node) const {
    const auto it = embedded_.find(node);
    return it == embedded_.end() ? nullptr : it->second.get();
}

void ClipDocument::setEmbedded(pugi::xml_node node, std::shared_ptr<const ClipDocument> clip) {
    // A null node or clip is ignored and leaves an earlier embedding in place.
    if (node && clip) embedded_[node] = std::move(clip);
    found_.clear();  // a lookup may reach into what is embedded now
}

}  // namespace gld
