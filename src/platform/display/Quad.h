#pragma once
#include <array>
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace gld {

// A coloured rectangle from (0, 0) to (width, height) in its own space, one colour per corner
// (top-left, top-right, bottom-left, bottom-right). Hit on its bounds.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xffffff);

    // The top-left corner's colour; setting it colours all four corners. 0xRRGGBB.
    std::uint32_t color() const { return colors_[0]; }
    void setColor(std::uint32_t rgb);
    // Corners 0..3; other indexes are ignored (0 when read).
    std::uint32_t vertexColor(int corner) const;
    void setVertexColor(int corner, std::uint32_t rgb);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    bool setProperty(std::string_view name, double value) override;  // adds "color"
    std::optional<double> getProperty(std::string_view name) const override;
    std::vector<std::string> propertyNames() const override;
    std::string className() const override { return "Quad"; }

protected:
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }
    void setQuadSize(double w, double h);
    const std::array<std::uint32_t, 4>& colors() const { return colors_; }

private:
    double w_, h_;
    std::array<std::uint32_t, 4> colors_;
};

}  // namespace gld
