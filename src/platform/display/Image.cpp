/*
 * Draws a texture as a single quad stretched to the size kept by Quad. render() works out where
 * the texture's pixels lie inside its frame, scales that to the image and passes it to the
 * renderer with the tint colours.
 */
#include "platform/display/Image.h"

#include "platform/display/DisplayRenderer.h"

namespace gld {

// The base class is initialised before texture_, so the size is read before the pointer is moved
// away.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::readjustSize() {
    if (texture_) setQuadSize(texture_->width(), texture_->height());
    else setQuadSize(0, 0);
}

void Image::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    // The negated tests refuse NaN as well as zero, and keep the divisions below from dividing by
    // zero.
    if (!texture_ || texture_->isEmpty() || !(texture_->width() > 0) || !(texture_->height() > 0)) return;
    const double w = quadWidth(), h = quadHeight();
    if (!(w > 0) || !(h > 0)) return;
    // The pixels sit inside the texture's frame; both are stretched to the image's size.
    const double sx = w / texture_->width(), sy = h / texture_->height();
    double ox = 0, oy = 0;
    if (const auto& f = texture_->frame()) {
        // With a texture 100 wide and a frame x of -10, the pixels start 10 in; on an image 200
        // wide, sx is 2 and the quad starts at 20.
        ox = -f->x;
        oy = -f->y;
    }
    const Rectangle local{ox * sx, oy * sy, texture_->contentWidth() * sx, texture_->contentHeight() * sy};
    const DisplayRenderer::Corners uv{texture_->uvAt(0, 0), texture_->uvAt(1, 0), texture_->uvAt(0, 1),
                                      texture_->uvAt(1, 1)};
    renderer.addQuad(texture_->source(), blend, world, local, uv, colors(), alpha);
}

void Image::dispose() {
    texture_.reset();
    Quad::dispose();
}

}  // namespace gld
