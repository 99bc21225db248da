#pragma once
#include <optional>

#include "platform/display/DisplayObjectContainer.h"

namespace gld {

// The plain container the game builds its screens from. It can clip its children to a rectangle
// of its own space (scroll panes): only what lies inside is drawn, hit and counted in the bounds.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r) {
        DrawRevision::bump();
        clipRect_ = r;
    }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    std::string className() const override { return "Sprite"; }

private:
    std::optional<Rectangle> clipRect_;
};

}  // namespace gld
