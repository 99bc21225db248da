/*
 * Draws a solid rectangle from its own origin, with one colour for each corner. Sizes are clamped
 * and colours masked to 24 bits on the way in, so the comparisons in the setters work on stored
 * forms. A setter calls DrawRevision::bump() only after a real change, and new setters that affect
 * drawing need to do the same.
 */
#include "platform/display/Quad.h"

#include <cmath>

#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
// NaN fails the comparison and becomes 0 as well.
double nonNegative(double v) { return v > 0 ? v : 0; }
std::uint32_t rgbOf(double v) {
    if (!(v >= 0)) return 0;
    if (v >= 16777215.0) return 0xffffff;
    return static_cast<std::uint32_t>(v);
}
}  // namespace

Quad::Quad(double width, double height, std::uint32_t color)
    : w_(nonNegative(width)),
      h_(nonNegative(height)),
      colors_{color & 0xffffffu, color & 0xffffffu, color & 0xffffffu, color & 0xffffffu} {}

void Quad::setColor(std::uint32_t rgb) {
    const std::array<std::uint32_t, 4> now{rgb & 0xffffffu, rgb & 0xffffffu, rgb & 0xffffffu, rgb & 0xffffffu};
    if (now == colors_) return;
    colors_ = now;
    DrawRevision::bump();
}

std::uint32_t Quad::vertexColor(int corner) const {
    return corner >= 0 && corner < 4 ? colors_[static_cast<std::size_t>(corner)] : 0;
}

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
    if (corner < 0 || corner >= 4 || colors_[static_cast<std::size_t>(corner)] == (rgb & 0xffffffu)) return;
    colors_[static_cast<std::size_t>(corner)] = rgb & 0xffffffu;
    DrawRevision::bump();
}

void Quad::setQuadSize(double w, double h) {
    // Compares the clamped sizes, so setting a width of -5 on a quad whose width is already 0
    // changes nothing if the height also matches.
    if (nonNegative(w) == w_ && nonNegative(h) == h_) return;
    w_ = nonNegative(w);
    h_ = nonNegative(h);
    DrawRevision::bump();
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    // In its own space the box is known without building a matrix.
    if (targetSpace == this) return {0, 0, w_, h_};
    const Matrix m = getTransformationMatrix(targetSpace);
    // Rotation or skew can make any corner the outermost one, so all four are transformed before
    // the box is taken.
    const Point corners[4] = {m.transformPoint(0, 0), m.transformPoint(w_, 0), m.transformPoint(0, h_),
                              m.transformPoint(w_, h_)};
    return Rectangle::enclosing(corners);
}

void Quad::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    // A quad without area adds nothing to the renderer.
    if (!(w_ > 0) || !(h_ > 0)) return;
    static const DisplayRenderer::Corners noUv{};
    renderer.addQuad(nullptr, blend, world, {0, 0, w_, h_}, noUv, colors_, alpha);
}

bool Quad::setProperty(std::string_view name, double value) {
    if (name == "color") {
        setColor(rgbOf(value));
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

std::optional<double> Quad::getProperty(std::string_view name) const {
    if (name == "color") return static_cast<double>(color());
    return DisplayObject::getProperty(name);
}

std::vector<std::string> Quad::propertyNames() const {
    auto names = DisplayObject::propertyNames();
    names.emplace_back("color");
    return names;
}

}  // namespace gld
