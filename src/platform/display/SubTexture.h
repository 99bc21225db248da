#pragma once
#include "platform/display/Texture.h"

namespace gld {

// A region of a parent texture, in the parent's units. With `rotated` the region holds the
// picture turned a quarter clockwise (as atlas packers store it) and shows it upright, so its
// width and height are the region's height and width. The frame, if any, is in the sub-texture's
// own (upright) units. Keeps its parent alive.
class SubTexture : public Texture {
public:
    SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt,
               bool rotated = false);

    const std::shared_ptr<Texture>& parent() const { return parent_; }
    const Rectangle& region() const { return region_; }

private:
    std::shared_ptr<Texture> parent_;
    Rectangle region_;
};

}  // namespace gld
