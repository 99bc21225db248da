#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/TextField.h"

namespace gld {

// A text field drawn over a soft copy of itself: the drop shadow of the loading bar's texts
// (offset, shadow colour, a quarter of the opacity).
class ShadowedTextField : public TextField {
public:
    ShadowedTextField(double width, double height, std::string text, std::string face, double size, std::uint32_t color,
                      std::uint32_t shadowColor, double dx, double dy, double shadowAlpha);

    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    std::uint32_t shadowColor() const { return shadow_->color(); }
    std::string className() const override { return "TextField"; }

private:
    std::shared_ptr<TextField> shadow_;
    double dx_, dy_, shadowAlpha_;
};

}  // namespace gld
