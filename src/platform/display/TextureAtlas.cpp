/*
 * Reads a Sparrow XML description with pugixml into a sorted map from name to region, frame,
 * rotation and ready-made SubTexture, which the getters then look up. The parsing constructor and
 * callers both add entries through addRegion, but the checks on names and numbers sit in parse
 * alone. A bad document leaves the map empty, while a bad entry costs only itself.
 */
#include "platform/display/TextureAtlas.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/Trace.h"

namespace gld {
namespace {
// A number attribute: missing gives `fallback`; anything that is not a finite number gives none.
std::optional<double> number(const pugi::xml_node& node, const char* name, double fallback = 0) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    const char* s = a.value();
    const char* end = s + std::strlen(s);
    while (s < end && (*s == ' ' || *s == '\t')) ++s;
    while (end > s && (end[-1] == ' ' || end[-1] == '\t')) --end;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are stepped over
    // first: " +12 " reads as 12.
    if (s < end && *s == '+') ++s;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s, end, v);
    // The end check refuses trailing text such as "12px", and isfinite is needed because
    // from_chars also reads "inf" and "nan". An attribute that is present but blank fails too,
    // unlike a missing one.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A missing attribute arrives as an empty string and so counts as false. The cast to unsigned char
// matters, since std::tolower is undefined for negative values.
bool truthy(const char* s) {
    std::string v(s);
    for (char& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return v == "true" || v == "1";
}
}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml, std::string_view sourceName)
    : texture_(std::move(texture)) {
    parse(xml, sourceName);
}

void TextureAtlas::parse(std::string_view xml, std::string_view sourceName) {
    const std::string where(sourceName);
    pugi::xml_document doc;
    // The length is passed along because a string_view need not end in a null character.
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        Trace::line("texture atlas '" + where + "' is not readable (" + result.description() + " at offset " +
                    std::to_string(result.offset) + "); it has no textures");
        return;
    }
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        Trace::line("texture atlas '" + where + "' has no TextureAtlas element; it has no textures");
        return;
    }
    const double texW = texture_ ? texture_->contentWidth() : 0, texH = texture_ ? texture_->contentHeight() : 0;
    int index = 0;
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        // Counted before any check, so the number in the trace is the element's place among its
        // SubTexture siblings, starting at 1.
        ++index;
        const std::string name = sub.attribute("name").value();
        if (name.empty()) {
            Trace::line("texture atlas '" + where + "': SubTexture " + std::to_string(index) +
                        " has no name; left out");
            continue;
        }
        const auto x = number(sub, "x"), y = number(sub, "y"), w = number(sub, "width"), h = number(sub, "height");
        const auto fx = number(sub, "frameX"), fy = number(sub, "frameY");
        const auto fw = number(sub, "frameWidth"), fh = number(sub, "frameHeight");
        // A missing width or height has become 0 by now and passes: only negative sizes are
        // refused, so an entry of zero size is kept.
        if (!x || !y || !w || !h || !fx || !fy || !fw || !fh || *w < 0 || *h < 0) {
            Trace::line("texture atlas '" + where + "': SubTexture '" + name + "' has unusable numbers; left out");
            continue;
        }
        const Rectangle region{*x, *y, *w, *h};
        const bool rotated = truthy(sub.attribute("rotated").value());
        // This only warns; the region is still added as written. Without a texture there are no
        // bounds to compare with, so the test is skipped.
        if (texture_ && (region.x < 0 || region.y < 0 || region.right() > texW || region.bottom() > texH))
            Trace::line("texture atlas '" + where + "': SubTexture '" + name + "' reaches outside the texture");
        if (entries_.count(name))
            Trace::line("texture atlas '" + where + "': SubTexture '" + name + "' appears twice; the last one counts");
        std::optional<Rectangle> frame;
        // Both frame sizes must be above zero for a frame to exist. With frameX="-2" but no
        // frameWidth, the width reads as 0 and the offset is dropped.
        if (*fw > 0 && *fh > 0) frame = Rectangle{*fx, *fy, *fw, *fh};
        addRegion(name, region, frame, rotated);
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.texture;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names sharing a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. With "run1", "run2" and "walk", the prefix "run"
    // visits the first two and ends at "walk"; an empty prefix visits all.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second.texture);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::optional<Rectangle> TextureAtlas::getRegion(std::string_view name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.region;
}

std::optional<Rectangle> TextureAtlas::getFrame(std::string_view name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    // Empty for a region without a frame as well as for an unknown name; getRegion tells the two
    // apart.
    return it->second.frame;
}

bool TextureAtlas::getRotation(std::string_view name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.rotated;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
    // The SubTexture is made once here, so repeated lookups share one object. Replacing or
    // removing the entry later leaves textures already handed out alive with their holders.
    Entry e{region, frame, rotated, std::make_shared<SubTexture>(texture_, region, frame, rotated)};
    entries_.insert_or_assign(name, std::move(e));
}

void TextureAtlas::removeRegion(std::string_view name) {
    const auto it = entries_.find(name);
    if (it != entries_.end()) entries_.erase(it);
}

}  // namespace gld
