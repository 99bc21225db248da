/*
 * Lets a region of a parent texture act as a texture of its own, sharing the parent's source.
 */
#include "platform/display/SubTexture.h"

namespace gld {
namespace {
Matrix regionMapping(const Texture* parent, const Rectangle& region, bool rotated) {
    Matrix m;
    // Turning the shown square back into the stored one: (u, v) -> (1 - v, u).
    if (rotated) m = Matrix(0, 1, -1, 0, 1, 0);
    const double pw = parent ? parent->contentWidth() : 0, ph = parent ? parent->contentHeight() : 0;
    if (pw > 0 && ph > 0) {
        // Scale first, then move, then apply the parent's mapping, so regions nest. In a parent
        // 100 wide, a region at 20 of width 50 takes u 0..1 to 0.2..0.7.
        m.scale(region.width / pw, region.height / ph);
        m.translate(region.x / pw, region.y / ph);
        m.concat(parent->uvMatrix());
    }
    return m;
}
}  // namespace

// The base is initialised before parent_, so the pointer is read before it is moved from.
SubTexture::SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame,
                       bool rotated)
    : Texture(parent ? parent->source() : nullptr, rotated ? region.height : region.width,
              rotated ? region.width : region.height, regionMapping(parent.get(), region, rotated), frame, rotated),
      parent_(std::move(parent)),
      region_(region) {}

}  // namespace gld
