/*
 * Splits an SVG clip library into one root document and a standalone SVG text per symbol, then
 * hands out clips made from them. parse() does the splitting and parses only the root; a symbol's
 * text is parsed at its first instantiate() and kept by linkage name. That cache is filled inside
 * a const method, so even const calls write to the object.
 */
#include "framework/ClipSymbols.h"

#include <pugixml.hpp>

#include <sstream>

#include "platform/base/Trace.h"

namespace gld {

std::shared_ptr<ClipSymbols> ClipSymbols::parse(std::string_view bytes, const std::string& name, std::string& problem) {
    if (bytes.size() > kMaxBytes) {
        problem = "is larger than a clip library may be";
        return nullptr;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result ok =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node root = doc.document_element();
    if (!ok || std::string_view(root.name()) != "svg") {
        problem = "is not an SVG clip library (movies are never loaded as code)";
        return nullptr;
    }
    auto out = std::make_shared<ClipSymbols>();
    out->name_ = name;
    // The whole document, symbols left out (they draw nothing by themselves).
    {
        pugi::xml_document whole;
        whole.append_copy(root);
        // The next sibling is fetched before the removal, because remove_child destroys the node
        // and its links.
        for (pugi::xml_node s = whole.document_element().child("symbol"); s;) {
            pugi::xml_node next = s.next_sibling("symbol");
            whole.document_element().remove_child(s);
            s = next;
        }
        std::ostringstream text;
        whole.save(text, "", pugi::format_raw);
        out->document_ = ClipDocument::parse(text.str(), name, problem);
        // A root that does not parse refuses the whole library, whereas a bad symbol only costs
        // its own clip later.
        if (!out->document_) return nullptr;
    }
    for (pugi::xml_node s = root.child("symbol"); s; s = s.next_sibling("symbol")) {
        const std::string id = s.attribute("id").value();
        // A symbol without an id cannot be asked for and is skipped; of two with the same id the
        // first in the document wins.
        if (id.empty() || out->symbols_.count(id)) continue;
        pugi::xml_document one;
        pugi::xml_node svg = one.append_child("svg");
        svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        const char* viewBox = s.attribute("viewBox").value();
        // A symbol without its own viewBox takes the root's.
        svg.append_attribute("viewBox") = *viewBox ? viewBox : root.attribute("viewBox").value();
        // Each symbol gets copies of the root's top-level defs, so that references into them still
        // resolve once it stands alone.
        for (pugi::xml_node defs = root.child("defs"); defs; defs = defs.next_sibling("defs")) svg.append_copy(defs);
        for (pugi::xml_node c = s.first_child(); c; c = c.next_sibling()) svg.append_copy(c);
        std::ostringstream text;
        one.save(text, "", pugi::format_raw);
        out->symbols_.emplace(id, text.str());
    }
    return out;
}

std::vector<std::string> ClipSymbols::names() const {
    std::vector<std::string> out;
    for (const auto& [n, svg] : symbols_) out.push_back(n);
    return out;
}

std::optional<Clip> ClipSymbols::instantiate(std::string_view linkage) const {
    const std::string key(linkage);
    auto it = symbols_.find(key);
    if (it == symbols_.end()) return std::nullopt;
    auto done = parsed_.find(key);
    if (done == parsed_.end()) {
        std::string problem;
        std::shared_ptr<const ClipDocument> doc = ClipDocument::parse(it->second, name_ + ":" + key, problem);
        if (!doc) Trace::line("[Skellow] ClipSymbols: symbol '" + key + "' of " + name_ + " does not draw: " + problem);
        // A failed parse is kept too, as null, so the trace line comes once per symbol and later
        // calls return nothing without parsing again.
        done = parsed_.emplace(key, std::move(doc)).first;
    }
    if (!done->second) return std::nullopt;
    return Clip(done->second);
}

}  // namespace gld
