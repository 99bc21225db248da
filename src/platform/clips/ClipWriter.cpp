/*
 * Writes a clip state as a self-contained SVG text for librsvg, by walking the document tree and
 * copying only what the current frames show. On the way it applies what code set on each child,
 * found by the same id path that ClipState uses: visibility, scale, alpha, tint, frame, text and
 * colour. Embedded clips are written inline as groups with prefixed ids. Tints are collected
 * during the walk and become filters at the end. When measuring, layer effects are left out and
 * the target element gets a fixed id.
 */
#include "platform/clips/ClipWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/clips/ClipTextLayout.h"
#include "platform/clips/SvgValues.h"

namespace gld {
namespace {

// Ends the recursion for a clip that embeds itself; whatever lies deeper is left out and reported
// at the end of run().
constexpr int kMaxWriteDepth = 256;

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Elements whose character data is copied. Elsewhere such text is dropped, which removes the white
// space between tags.
bool isTextContent(std::string_view name) {
    return name == "text" || name == "tspan" || name == "textPath" || name == "style";
}

bool isRenderingHint(std::string_view name) {
    return name == "shape-rendering" || name == "text-rendering" || name == "image-rendering";
}

// These affect how a finished shape is blended or cut, not its geometry. Measuring leaves them
// out, so a faded or masked child keeps its full bounds.
bool isLayerProperty(std::string_view name) { return name == "opacity" || name == "filter" || name == "mask"; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "url(#x)" becomes "url(#<prefix>x)" everywhere in the value.
std::string prefixedUrls(std::string_view value, const std::string& prefix) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t u = value.find("url(", at);
        if (u == std::string_view::npos) break;
        // Spaces and quotes are stepped over and copied, so url('#x') with the prefix "gld-e1-"
        // becomes url('#gld-e1-x'). A url that does not start with # is copied as it is.
        std::size_t p = u + 4;
        while (p < value.size() && (value[p] == ' ' || value[p] == '"' || value[p] == '\'')) ++p;
        if (p < value.size() && value[p] == '#') {
            out.append(value.substr(at, p + 1 - at));
            out += prefix;
            at = p + 1;
        } else {
            out.append(value.substr(at, p - at));
            at = p;
        }
    }
    out.append(value.substr(at));
    return out;
}

// Good for one run: run() moves the text out, and the tints and counters are not reset. The state
// and the options are held by reference and must outlive the object.
class Writer {
public:
    Writer(const ClipState& state, const ClipWriteOptions& options) : state_(state), o_(options) {}

    std::string run() {
        const ClipDocument& doc = state_.document();
        const pugi::xml_node root = doc.root();
        const ClipRect& v = o_.viewport;
        out_.reserve(4096);
        out_ += R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")";
        out_ += " width=\"" + SvgValues::format(v.width) + "\" height=\"" + SvgValues::format(v.height) + "\"";
        out_ += " viewBox=\"" + SvgValues::format(v.x) + " " + SvgValues::format(v.y) + " " +
                SvgValues::format(v.width) + " " + SvgValues::format(v.height) + "\"";
        // Descendants inherit these from the root. That works only because attribute() and
        // filteredStyle() remove the hints that elements carry themselves.
        if (!o_.smoothing) {
            out_ += R"( shape-rendering="crispEdges" text-rendering="optimizeSpeed" image-rendering="optimizeSpeed")";
        }
        // The size and viewBox were written above from the viewport, and repeating an attribute
        // would make the XML ill-formed. The others placed or named the document as a whole and
        // are dropped too.
        static constexpr std::array<std::string_view, 8> kRootOnly{
            "width", "height", "viewBox", "x", "y", "preserveAspectRatio", "version", "id"};
        for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view an = a.name();
            if (std::find(kRootOnly.begin(), kRootOnly.end(), an) != kRootOnly.end()) continue;
            attribute(an, a.value(), "");
        }
        out_ += '>';
        content(doc, root, doc.rootTimeline(), state_.frame(), "", "", 1, false);
        // The filters come last because the tints are known only after the walk. SVG lets an
        // element refer to a filter defined later in the text.
        if (!tints_.empty()) {
            out_ += "<defs>";
            for (std::size_t i = 0; i < tints_.size(); ++i) {
                const std::uint32_t t = tints_[i];
                // Only the low byte counts, so shifting by 16, 8 and 0 picks red, green and blue.
                // The tint 0xFF8000 gives 1, about 0.502 and 0.
                const auto f = [](std::uint32_t c) { return SvgValues::format(static_cast<double>(c & 0xFF) / 255.0); };
                // Each colour channel is multiplied by its factor and alpha stays as it is. The
                // sRGB setting is needed because SVG filters work in linear RGB by default, which
                // would give other colours. The fixed region does not depend on the child's
                // bounding box, so a child with no width or height is still covered.
                out_ += "<filter id=\"gld-tint-" + std::to_string(i) +
                        R"(" filterUnits="userSpaceOnUse" x="-1e6" y="-1e6" width="2e6" height="2e6")"
                        R"( color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values=")" +
                        f(t >> 16) + " 0 0 0 0 0 " + f(t >> 8) + " 0 0 0 0 0 " + f(t) + " 0 0 0 0 0 1 0\"/></filter>";
            }
            out_ += "</defs>";
        }
        out_ += "</svg>";
        if (tooDeep_)
            Trace::once("clips: clip '" + doc.name() + "' nests deeper than the runtime draws; the rest was left out");
        return std::move(out_);
    }

private:
    // Writes one attribute, filtered and rewritten for the mode and the id prefix.
    void attribute(std::string_view name, std::string_view value, const std::string& idPrefix) {
        // The root already declares the svg and xlink namespaces, so further declarations are not
        // repeated.
        if (startsWith(name, "data-") || startsWith(name, "xmlns")) return;
        if (o_.measure && isLayerProperty(name)) return;
        if (!o_.smoothing && isRenderingHint(name)) return;
        std::string v;
        if (name == "style") {
            v = filteredStyle(value);
            // A style that held nothing but filtered properties is left out entirely.
            if (v.empty()) return;
        } else {
            v = std::string(value);
        }
        // Ids inside an embedded clip are written with a prefix, so references to them must get
        // the same one: "#star" becomes "#gld-e1-star". The outer document has an empty prefix and
        // keeps its references.
        if (!idPrefix.empty()) {
            if ((name == "href" || name == "xlink:href") && SvgValues::isLocalReference(v)) {
                v = "#" + idPrefix + std::string(trimmed(v).substr(1));
            } else if (v.find("url(") != std::string::npos) {
                v = prefixedUrls(v, idPrefix);
            }
        }
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        SvgValues::appendEscaped(out_, v, true);
        out_ += '"';
    }

    std::string filteredStyle(std::string_view style) const {
        std::string out;
        std::size_t at = 0;
        // After the last declaration the position is one past the end, which stops the loop, so a
        // style without a closing semicolon still has its last part read. When measuring,
        // "fill:red;opacity:.5" comes out as "fill:red".
        while (at <= style.size()) {
            std::size_t end = style.find(';', at);
            if (end == std::string_view::npos) end = style.size();
            const std::string_view decl = trimmed(style.substr(at, end - at));
            at = end + 1;
            if (decl.empty()) continue;
            const std::string_view key = trimmed(decl.substr(0, decl.find(':')));
            if (o_.measure && isLayerProperty(key)) continue;
            if (!o_.smoothing && isRenderingHint(key)) continue;
            if (!out.empty()) out += ';';
            out.append(decl);
        }
        return out;
    }

    void content(const ClipDocument& doc, pugi::xml_node owner, const ClipTimeline& timeline, int frame,
                 const std::string& prefix, const std::string& idPrefix, int depth, bool textual) {
        // A frame outside the range shows the nearest one: of three frames, 0 shows the first and
        // 9 the last.
        const int f = std::clamp(frame, 1, timeline.totalFrames());
        const pugi::xml_node shown =
            timeline.frames.empty() ? pugi::xml_node() : timeline.frames[static_cast<std::size_t>(f - 1)];
        for (pugi::xml_node c = owner.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) {
                // Only frame groups are filtered. Children that are not frames appear on every
                // frame.
                if (!timeline.frames.empty() && doc.isFrame(c) && c != shown) continue;
                element(doc, c, prefix, idPrefix, depth);
            } else if (textual && (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)) {
                SvgValues::appendEscaped(out_, c.value(), false);
            }
        }
    }

    void element(const ClipDocument& doc, pugi::xml_node e, const std::string& prefix, const std::string& idPrefix,
                 int depth) {
        if (depth > kMaxWriteDepth) {
            tooDeep_ = true;
            return;
        }
        const std::string_view name = e.name();
        const char* id = e.attribute("id").value();
        // Must build paths exactly as ClipState::findOne does, or settings stored under a path
        // would miss their element. Elements with the same path share one state.
        const std::string path = *id ? (prefix.empty() ? std::string(id) : prefix + "/" + id) : prefix;
        const ClipChildState* s = *id ? state_.stateOf(path) : nullptr;
        const bool target = o_.measure && *id && !o_.target.empty() && path == o_.target;
        // The target is written even when it is hidden, so its bounds can be measured. A hidden
        // ancestor still drops it, since this test ends the walk there.
        if (s && !s->visible && !target) return;
        double scaleX = s ? s->scaleX : 1;
        // Only the target's own scale is ignored; scales set on its ancestors are still written.
        if (target && o_.targetUnscaled) scaleX = 1;
        // A zero scale flattens the child to nothing, and an infinite or NaN scale cannot be
        // written as a number.
        if (scaleX == 0 || !std::isfinite(scaleX)) return;

        const ClipDocument* inner = doc.embedded(e);
        const ClipTextDeclaration* field = doc.textField(e);
        // An alpha that is NaN or infinite counts as fully opaque.
        const double alpha = s ? std::clamp(std::isfinite(s->alpha) ? s->alpha : 1.0, 0.0, 1.0) : 1.0;
        // White multiplies each channel by 1, so it needs no filter. The top byte is ignored.
        const bool tinted = s && (s->tint & 0xFFFFFF) != 0xFFFFFF;
        // Alpha and tint go on a group around the element, which leaves the element's own opacity
        // and filter in force. An own opacity of 0.5 under an alpha of 0.5 shows at 0.25.
        const bool layered = !o_.measure && (alpha < 1 || tinted);
        if (layered) {
            out_ += "<g";
            if (alpha < 1) out_ += " opacity=\"" + SvgValues::format(alpha) + "\"";
            if (tinted) {
                // The number is the index the tint is about to take, so the size must be read
                // before the push; run() names its filters by the same index.
                out_ += " filter=\"url(#gld-tint-" + std::to_string(tints_.size()) + ")\"";
                tints_.push_back(s->tint & 0xFFFFFF);
            }
            out_ += '>';
        }
        // The embedding element becomes a plain group that holds the embedded clip's content. Its
        // other attributes are still copied below.
        const std::string_view tag = inner ? std::string_view("g") : name;
        out_ += '<';
        out_ += tag;
        std::string transform;
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view an = a.name();
            if (an == "id") {
                out_ += " id=\"";
                // The prefix keeps ids apart when one clip is embedded several times. The target's
                // fixed id is the one ClipRenderer::bounds asks librsvg to measure.
                SvgValues::appendEscaped(out_, target ? std::string("gld-target") : idPrefix + a.value(), true);
                out_ += '"';
                continue;
            }
            // Held back so that the scale can be joined to it in a single attribute.
            if (an == "transform") {
                transform = a.value();
                continue;
            }
            // The text layout supplies these itself, and writing both would repeat an attribute.
            // The element's own fill is left out only when code has set a colour.
            if (field &&
                (an == "x" || an == "y" || an == "dx" || an == "dy" || an == "text-anchor" || an == "font-family" ||
                 an == "font-size" || an == "xml:space" || (an == "fill" && s && s->color))) {
                continue;
            }
            attribute(an, a.value(), idPrefix);
        }
        if (scaleX != 1) {
            double rx = 0;
            double ry = 0;
            // Scaling keeps the point in data-reg fixed, or the origin when there is none. With x
            // = 10 there and a scale of 2, a point at 15 moves to 5, then 10, then 20. The scale
            // stands after the element's own transform, so it acts first, in the element's own
            // coordinates.
            if (const auto reg = SvgValues::numbers(e.attribute("data-reg").value(), 2)) {
                rx = (*reg)[0];
                ry = (*reg)[1];
            }
            transform += transform.empty() ? "" : " ";
            if (rx != 0 || ry != 0) {
                transform += "translate(" + SvgValues::format(rx) + " " + SvgValues::format(ry) + ") scale(" +
                             SvgValues::format(scaleX) + " 1) translate(" + SvgValues::format(-rx) + " " +
                             SvgValues::format(-ry) + ")";
            } else {
                transform += "scale(" + SvgValues::format(scaleX) + " 1)";
            }
        }
        if (!transform.empty()) attribute("transform", transform, "");

        if (field) {
            // textField() also finishes the opening tag that is still open here. The field's
            // original children are not written, as the laid-out lines take their place.
            textField(*field, s, e.attribute("text-decoration").value());
        } else if (!inner && !e.first_child()) {
            out_ += "/>";
            // This path returns early, so it has to close the wrapping group itself.
            if (layered) out_ += "</g>";
            return;
        } else {
            out_ += '>';
            if (inner) {
                // The counter gives each embedding a prefix of its own, and nested ones add up, as
                // in "gld-e1-gld-e2-". The path continues from the outer clip, so code can reach
                // children inside the embedded one.
                const std::string innerPrefix = idPrefix + "gld-e" + std::to_string(++embeds_) + "-";
                content(*inner, inner->root(), inner->rootTimeline(), s ? s->frame : 1, path, innerPrefix, depth + 1,
                        false);
            } else {
                const ClipTimeline& tl = doc.timelineOf(e);
                // A child that code has not touched shows its first frame, whatever frame its
                // parent is on.
                content(doc, e, tl, s ? s->frame : 1, path, idPrefix, depth + 1, isTextContent(name));
            }
        }
        out_ += "</";
        out_ += tag;
        out_ += '>';
        if (layered) out_ += "</g>";
    }

    // librsvg draws a decoration (an underline) only under the text of the element that names it,
    // so each line carries the field's own.
    void textField(const ClipTextDeclaration& spec, const ClipChildState* s, std::string_view decoration) {
        // Text set by code wins even when it is empty, which shows an empty field and not the
        // declared text.
        const ClipTextBlock block = ClipTextLayout::layOut(spec, s && s->text ? std::string_view(*s->text) : spec.text);
        out_ += " font-family=\"";
        SvgValues::appendEscaped(out_, block.face, true);
        out_ += "\" font-size=\"" + SvgValues::format(block.size) + "\" text-anchor=\"";
        out_ += block.anchor;
        // Leading and repeated spaces were counted when the lines were measured. Without this, SVG
        // would collapse them and the lines would come out narrower.
        out_ += "\" xml:space=\"preserve\"";
        if (s && s->color) out_ += " fill=\"" + SvgValues::hexColor(*s->color) + "\"";
        out_ += '>';
        for (const ClipTextLine& line : block.lines) {
            out_ += "<tspan x=\"" + SvgValues::format(line.x) + "\" y=\"" + SvgValues::format(line.baseline) + "\"";
            if (!decoration.empty()) {
                out_ += " text-decoration=\"";
                SvgValues::appendEscaped(out_, decoration, true);
                out_ += '"';
            }
            out_ += '>';
            SvgValues::appendEscaped(out_, line.text, false);
            out_ += "</tspan>";
        }
    }

    const ClipState& state_;
    const ClipWriteOptions& o_;
    std::string out_;
    std::vector<std::uint32_t> tints_;
    int embeds_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::string ClipWriter::write(const ClipState& state, const ClipWriteOptions& options) {
    return Writer(state, options).run();
}

}  // namespace gld
