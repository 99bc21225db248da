/*
 * Draws the same text twice, first a shifted, fainter shadow field and then the field itself on
 * top. The shadow is a separate TextField that is brought up to date at each render.
 */
#include "framework/ShadowedTextField.h"

#include "platform/display/Matrix.h"

namespace gld {

ShadowedTextField::ShadowedTextField(double width, double height, std::string text, std::string face, double size,
                                     std::uint32_t color, std::uint32_t shadowColor, double dx, double dy,
                                     double shadowAlpha)
    : TextField(width, height, text, face, size, color, false),
      shadow_(std::make_shared<TextField>(width, height, text, face, size, shadowColor, false)),
      dx_(dx),
      dy_(dy),
      shadowAlpha_(shadowAlpha) {}

void ShadowedTextField::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    // Compared first, so that a frame without changes calls no setter on the shadow.
    if (shadow_->text() != text()) shadow_->setText(text());
    if (shadow_->hAlign() != hAlign()) shadow_->setHAlign(hAlign());
    if (shadow_->vAlign() != vAlign()) shadow_->setVAlign(vAlign());
    // The offset is applied before the world matrix, so it scales with the field: dx 1 under a
    // scale of 2 moves the shadow by 2.
    Matrix shifted = Matrix::translation(dx_, dy_);
    shifted.concat(world);
    shadow_->render(renderer, shifted, alpha * static_cast<float>(shadowAlpha_), blend);
    TextField::render(renderer, world, alpha, blend);
}

}  // namespace gld
