#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/SubTexture.h"
#include "platform/display/Texture.h"

namespace gld {

// Named regions of one texture, read from a Sparrow atlas description:
//   <TextureAtlas imagePath="..."><SubTexture name="a" x="0" y="0" width="10" height="10"
//     frameX="-2" frameY="-2" frameWidth="14" frameHeight="14" rotated="false"/>...</TextureAtlas>
// The description is treated as hostile: a document that does not parse gives an empty atlas and
// a trace line naming it; a SubTexture without a name or with unusable numbers is left out with a
// trace line; the rest is kept.
class TextureAtlas {
public:
    // `sourceName` names the description in trace lines (a file or pool name).
    TextureAtlas(std::shared_ptr<Texture> texture, std::string_view xml, std::string_view sourceName = "texture atlas");
    // An atlas without regions (add them with addRegion).
    explicit TextureAtlas(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Null when there is no region of that name.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // Every region whose name starts with `prefix`, in ascending name order (byte order).
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    std::optional<Rectangle> getRegion(std::string_view name) const;
    std::optional<Rectangle> getFrame(std::string_view name) const;
    bool getRotation(std::string_view name) const;

    // A region of the atlas texture, in its units; a second region of the same name replaces it.
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(std::string_view name);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
        std::shared_ptr<SubTexture> texture;
    };
    void parse(std::string_view xml, std::string_view sourceName);

    std::shared_ptr<Texture> texture_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace gld
