#include "game/toolkit/PixelMaskDisplayObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/Trace.h"
#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
std::string number(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}
}  // namespace

PixelMaskDisplayObject::PixelMaskDisplayObject(double scaleFactor, bool isAnimated)
    : scaleFactor_(scaleFactor), isAnimated_(isAnimated) {}

void PixelMaskDisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    mask_.reset();  // the previous mask is dropped before the check
    clearTextures();
    if (!mask) return;
    const double w = mask->width(), h = mask->height();
    if (!(w > 0) || !(h > 0)) {
        Trace::line("Mask must have dimensions. Current dimensions are " + number(w) + "x" + number(h) + ".");
        return;
    }
    mask_ = std::move(mask);
    refreshTextures();
}

void PixelMaskDisplayObject::setInverted(bool inverted) {
    inverted_ = inverted;
    refreshTextures();
}

void PixelMaskDisplayObject::clearTextures() {
    DrawRevision::bump();
    maskRenderTexture_.reset();
    renderTexture_.reset();
    maskImage_.reset();
    image_.reset();
    maskRendered_ = false;
}

void PixelMaskDisplayObject::refreshTextures() {
    clearTextures();
    if (!mask_) return;
    const int w = static_cast<int>(std::ceil(mask_->width() * scale()));
    const int h = static_cast<int>(std::ceil(mask_->height() * scale()));
    maskRenderTexture_ = RenderTexture::create(w, h, false);
    renderTexture_ = RenderTexture::create(w, h, false);
    maskImage_ = std::make_shared<Image>(maskRenderTexture_);
    image_ = std::make_shared<Image>(renderTexture_);
    maskImage_->setBlendMode(inverted_ ? "maskinverted" : "mask");
    image_->setScale(1.0 / scale());
}

void PixelMaskDisplayObject::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    if (isAnimated_ || !maskRendered_) {
        if (!mask_ || superRenderFlag_ || !renderTexture_) {
            Sprite::render(renderer, world, alpha, blend);
            return;
        }
        const Matrix toTexture = Matrix::scaling(scale(), scale());
        Matrix maskMatrix = mask_->transformationMatrix();
        maskMatrix.concat(toTexture);
        maskRenderTexture_->draw(*mask_, &maskMatrix);
        superRenderFlag_ = true;
        renderTexture_->drawBundled([&] {
            // The children in the container's own space, then the mask over them.
            for (int i = 0; i < numChildren(); ++i) {
                DisplayObject* child = getChildAt(i).get();
                if (!child) continue;
                Matrix m = child->transformationMatrix();
                m.concat(toTexture);
                renderTexture_->draw(*child, &m);
            }
        });
        applyMask();
        superRenderFlag_ = false;
        maskRendered_ = true;
    }
    if (image_) {
        renderer.drawObject(*image_, world, alpha, blend);
    }
}

void PixelMaskDisplayObject::applyMask() {
    // The mask image's blend ("mask": source factor zero, destination factor source alpha, or one
    // minus it inverted) keeps each pixel drawn in proportion to the mask's opacity there. Render
    // textures are drawn on the CPU by a renderer that cannot blend with those factors (it would
    // drop the mask and show the children unmasked), so the same equation is applied here, to the
    // premultiplied pixels of the main texture.
    const auto& maskSource = maskRenderTexture_->source();
    const auto& source = renderTexture_->source();
    if (!maskSource || !source) return;
    const Bitmap& mask = maskSource->bitmap();
    Bitmap& pixels = source->mutableBitmap();
    const int w = std::min(mask.width, pixels.width), h = std::min(mask.height, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = pixels.at(x, y);
            if (p == 0) continue;
            std::uint32_t keep = x < w && y < h ? mask.at(x, y) >> 24 : 0;
            if (inverted_) keep = 255 - keep;
            if (keep == 255) continue;
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t c = (p >> shift) & 0xffu;
                out |= ((c * keep + 127) / 255) << shift;
            }
            pixels.set(x, y, out);
        }
    }
}

void PixelMaskDisplayObject::dispose() {
    clearTextures();
    mask_.reset();
    Sprite::dispose();
}

}  // namespace gld
