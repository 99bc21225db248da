/*
 * Makes textures from bitmaps, painters or ready sources. The bitmap and painter factories wrap
 * their pixels in a TextureSource and hand it to fromSource, which builds an unrotated, frameless
 * texture covering the whole source.
 */
#include "platform/display/Texture.h"

namespace gld {
namespace {
// Texture can only be made through its factories; this gives make_shared a way in.
class PlainTexture : public Texture {
public:
    PlainTexture(std::shared_ptr<TextureSource> source, double w, double h)
        : Texture(std::move(source), w, h, Matrix(), std::nullopt, false) {}
};
}  // namespace

// Testing for "greater than zero" turns a NaN size into 0 as well as a negative one, so isEmpty()
// holds for both.
Texture::Texture(std::shared_ptr<TextureSource> source, double contentWidth, double contentHeight, Matrix uvMatrix,
                 std::optional<Rectangle> frame, bool rotated)
    : source_(std::move(source)),
      contentWidth_(contentWidth > 0 ? contentWidth : 0),
      contentHeight_(contentHeight > 0 ? contentHeight : 0),
      uvMatrix_(uvMatrix),
      frame_(frame),
      rotated_(rotated) {}

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, bool smoothing) {
    return fromSource(std::make_shared<TextureSource>(std::move(bitmap), smoothing));
}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
    // The sizes must be read before the next line moves the source away. A null source gives a 0 ×
    // 0 texture, not a null pointer.
    const double w = source ? source->width() : 0, h = source ? source->height() : 0;
    return std::make_shared<PlainTexture>(std::move(source), w, h);
}

std::shared_ptr<Texture> Texture::fromPainter(int width, int height, TextureSource::Painter painter, bool smoothing) {
    return fromSource(std::make_shared<TextureSource>(width, height, std::move(painter), smoothing));
}

std::shared_ptr<Texture> Texture::empty(int width, int height) { return fromBitmap(Bitmap(width, height)); }

bool Texture::isEmpty() const {
    return !source_ || source_->width() <= 0 || source_->height() <= 0 || !(contentWidth_ > 0) || !(contentHeight_ > 0);
}

}  // namespace gld
