/*
 * Reads a colour by scaling a point in the shown quad to a fraction, mapping that through the
 * texture and looking up the source bitmap's pixel. With a texture covering a 100-pixel-wide
 * bitmap, shown 200 wide, x 50 gives 0.25 and pixel column 25.
 */
#include "platform/display/BitmapImage.h"

#include <cmath>

#include "platform/render/PixelConversion.h"

namespace gld {

BitmapImage::BitmapImage(Bitmap bitmap, bool smoothing) : Image(Texture::fromBitmap(std::move(bitmap), smoothing)) {}

std::optional<std::uint32_t> BitmapImage::colorAt(const Point& local) const {
    const auto& tex = texture();
    if (!tex || !tex->source() || tex->isEmpty()) return std::nullopt;
    const double w = quadWidth(), h = quadHeight();
    if (!(w > 0) || !(h > 0) || !std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    if (local.x < 0 || local.y < 0 || local.x >= w || local.y >= h) return std::nullopt;
    // Through the texture's own mapping, so a picture cut from a larger one reads its own pixels.
    const Point uv = tex->uvAt(local.x / w, local.y / h);
    const Bitmap& b = tex->source()->bitmap();
    const double px = std::floor(uv.x * b.width), py = std::floor(uv.y * b.height);
    // Checked while still doubles, because NaN or a value too large for int must not reach the
    // casts below.
    if (!(px >= 0 && py >= 0 && px < b.width && py < b.height)) return std::nullopt;
    return unpremultiplyArgb(b.at(static_cast<int>(px), static_cast<int>(py))) & 0xffffffu;
}

}  // namespace gld
