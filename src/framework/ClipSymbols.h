#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/Clip.h"
#include "platform/clips/ClipDocument.h"

namespace gld {

// What stands in for a library movie: an SVG clip library, one SVG document whose top-level
// <symbol id="..."> elements are the linkage names (each drawn by the clip conventions, with the
// root's <defs> shared). The document as a whole is its root display object. Nothing in it is
// ever run: the text goes through the clips' SVG cleaning, and a file that is not such a document
// (a compiled movie, say) is refused.
class ClipSymbols {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    // nullptr with the reason in `problem` when the bytes are no SVG document.
    static std::shared_ptr<ClipSymbols> parse(std::string_view bytes, const std::string& name, std::string& problem);

    const std::string& name() const { return name_; }
    // The linkage names in text order.
    std::vector<std::string> names() const;
    bool has(std::string_view linkage) const { return symbols_.count(std::string(linkage)) != 0; }
    // A new instance of the symbol, or nothing when there is none of that name (or it does not draw).
    std::optional<Clip> instantiate(std::string_view linkage) const;
    // A new instance of the whole document.
    Clip root() const { return Clip(document_); }

private:
    std::string name_;
    std::shared_ptr<const ClipDocument> document_;
    std::map<std::string, std::string> symbols_;  // linkage name -> the standalone SVG text
    mutable std::map<std::string, std::shared_ptr<const ClipDocument>> parsed_;
};

}  // namespace gld
