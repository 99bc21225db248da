#pragma once
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"

namespace gld {

// A container whose children show only where a mask object has opaque pixels (or, inverted,
// where it is transparent), pixel by pixel. Only what lies between the container's origin and
// the mask's width and height can be seen. A container that is not animated draws its children
// and mask once and then shows the stored picture until the mask or `inverted` is set again.
class PixelMaskDisplayObject : public Sprite {
public:
    // scaleFactor -1: one texel a unit.
    explicit PixelMaskDisplayObject(double scaleFactor = -1, bool isAnimated = true);

    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    // Null clears the textures. A mask with no width or height is refused (traced, and the
    // container draws like a plain one); otherwise the textures are rebuilt at its size.
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool inverted() const { return inverted_; }
    void setInverted(bool inverted);
    bool isAnimated() const { return isAnimated_; }
    void setIsAnimated(bool animated) { isAnimated_ = animated; }
    bool maskRendered() const { return maskRendered_; }

    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    void dispose() override;
    std::string className() const override { return "PixelMaskDisplayObject"; }

private:
    void clearTextures();
    void refreshTextures();
    // Keeps each pixel of the main texture in proportion to the mask's opacity (or transparency).
    void applyMask();
    double scale() const { return scaleFactor_ > 0 ? scaleFactor_ : 1.0; }

    std::shared_ptr<DisplayObject> mask_;
    std::shared_ptr<RenderTexture> maskRenderTexture_, renderTexture_;
    std::shared_ptr<Image> maskImage_, image_;
    bool inverted_ = false;
    double scaleFactor_;
    bool isAnimated_;
    bool maskRendered_ = false;
    bool superRenderFlag_ = false;
};

}  // namespace gld
