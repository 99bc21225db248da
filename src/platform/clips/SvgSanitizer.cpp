/*
 * Walks a parsed SVG tree from the root down, deletes attributes and elements that point outside
 * the document or could run something, and tallies them by kind. The two problem functions decide
 * and give the reason, while the walk removes and counts, so a new rule belongs in the former and
 * may need a counter in the latter. The root element itself is kept; its attributes and
 * descendants are judged. The tree is changed in place.
 */
#include "platform/clips/SvgSanitizer.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/clips/SvgValues.h"

namespace gld {
namespace {

constexpr std::array<std::string_view, 10> kScripted{"script",  "foreignObject", "iframe", "object", "embed",
                                                     "handler", "listener",      "video",  "audio",  "canvas"};

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool isHref(std::string_view name) { return name == "href" || name == "xlink:href"; }

// Any prefixed name counts, as in foo:bar, except two that SVG itself uses: xlink:href for
// references and xml:space for text.
bool editorAttribute(std::string_view name) {
    if (name == "xmlns" || startsWith(name, "xmlns:")) return true;
    return name.find(':') != std::string_view::npos && name != "xlink:href" && name != "xml:space";
}

void plural(std::string& out, int n, std::string_view one, std::string_view many) {
    if (n <= 0) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(n);
    out += ' ';
    out += n == 1 ? one : many;
}

void cleanElement(pugi::xml_node node, int depth, int maxDepth, SvgSanitizer::Report& report) {
    for (pugi::xml_attribute a = node.first_attribute(); a;) {
        // Taken before the attribute may be removed, since removal makes its handle unusable; the
        // child loop below does the same.
        const pugi::xml_attribute next = a.next_attribute();
        const std::string_view name = a.name();
        if (editorAttribute(name)) {
            if (!startsWith(name, "xmlns")) ++report.foreign;
            node.remove_attribute(a);
        } else if (const std::string why = SvgSanitizer::attributeProblem(a); !why.empty()) {
            if (startsWith(name, "on")) {
                ++report.scripts;
            } else {
                ++report.externalReferences;
            }
            node.remove_attribute(a);
        }
        a = next;
    }
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element) {
            const std::string why = SvgSanitizer::elementProblem(child);
            const std::string_view name = child.name();
            // Depth is tested first, so an element past the limit counts once as too deep whatever
            // it is, and its subtree goes uncounted. With maxDepth 2, children and grandchildren
            // of the root may stay and the next level is removed. The limit also bounds this
            // recursion.
            if (depth + 1 > maxDepth) {
                ++report.tooDeep;
                node.remove_child(child);
            } else if (!why.empty()) {
                if (name == "image") {
                    ++report.images;
                } else if (name.find(':') != std::string_view::npos) {
                    ++report.foreign;
                } else if (name == "style") {
                    // elementProblem refuses a style only for an import or an outside url, so it
                    // counts as a reference.
                    ++report.externalReferences;
                } else {
                    ++report.scripts;
                }
                node.remove_child(child);
            } else {
                cleanElement(child, depth + 1, maxDepth, report);
            }
        } else if (child.type() == pugi::node_pi || child.type() == pugi::node_doctype ||
                   child.type() == pugi::node_declaration) {
            // Processing instructions can name outside stylesheets and a doctype can declare
            // entities, so both go, without being counted; text and comments stay.
            node.remove_child(child);
        }
        child = next;
    }
}

}  // namespace

std::string SvgSanitizer::Report::sentence() const {
    std::string s;
    plural(s, externalReferences, "external reference", "external references");
    plural(s, scripts, "script", "scripts");
    plural(s, images, "raster image", "raster images");
    plural(s, foreign, "foreign element or attribute", "foreign elements or attributes");
    plural(s, tooDeep, "element nested too deep", "elements nested too deep");
    return s.empty() ? s : "left out " + s;
}

SvgSanitizer::Report SvgSanitizer::clean(pugi::xml_node root, int maxDepth) {
    Report report;
    if (root) cleanElement(root, 0, maxDepth, report);
    return report;
}

std::string SvgSanitizer::elementProblem(pugi::xml_node element) {
    const std::string_view name = element.name();
    // Prefixes are not resolved, so even svg:rect is refused.
    if (name.find(':') != std::string_view::npos) return "an element of another vocabulary (" + std::string(name) + ")";
    for (std::string_view s : kScripted) {
        if (name == s) return "a <" + std::string(name) + "> element (scripts and embedded content are not drawn)";
    }
    if (name == "image") return "a raster <image> (clips are vector art)";
    if (name == "style") {
        const std::string_view css = element.child_value();
        if (css.find("@import") != std::string_view::npos || SvgValues::hasExternalUrl(css)) {
            return "a <style> that refers to another file";
        }
    }
    return {};
}

std::string SvgSanitizer::attributeProblem(pugi::xml_attribute attribute) {
    const std::string_view name = attribute.name();
    const std::string_view value = attribute.value();
    // Comes first so that prefixed names report no problem; cleanElement removes them through its
    // own editorAttribute test.
    if (editorAttribute(name)) return {};
    if (startsWith(name, "on")) return "an event handler (" + std::string(name) + ")";
    if (isHref(name) && !SvgValues::isLocalReference(value)) {
        return "a reference to something outside the file (" + std::string(name) + "=\"" + std::string(value) + "\")";
    }
    if (SvgValues::hasExternalUrl(value)) return "a url() outside the file in " + std::string(name);
    return {};
}

}  // namespace gld
