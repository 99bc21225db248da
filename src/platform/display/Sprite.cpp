/*
 * Applies the optional clip rectangle to bounds, hit tests and drawing, which fall through to the
 * container when none is set.
 */
#include "platform/display/Sprite.h"

#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
// Maps all four corners, since a rotated rectangle needs the box round them: a square of side 100
// turned by 45° gives one about 141 wide.
Rectangle mapped(const Rectangle& r, const Matrix& m) {
    const Point corners[4] = {m.transformPoint(r.left(), r.top()), m.transformPoint(r.right(), r.top()),
                              m.transformPoint(r.left(), r.bottom()), m.transformPoint(r.right(), r.bottom())};
    return Rectangle::enclosing(corners);
}
}  // namespace

Rectangle Sprite::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle content = DisplayObjectContainer::getBounds(targetSpace);
    // Without children the content is kept, as an intersection with no overlap would move it to
    // (0, 0).
    if (!clipRect_ || numChildren() == 0) return content;
    return content.intersection(mapped(*clipRect_, getTransformationMatrix(targetSpace)));
}

DisplayObject* Sprite::hitTest(const Point& localPoint) {
    if (clipRect_ && !clipRect_->containsPoint(localPoint)) return nullptr;
    return DisplayObjectContainer::hitTest(localPoint);
}

void Sprite::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    if (!clipRect_) {
        DisplayObjectContainer::render(renderer, world, alpha, blend);
        return;
    }
    // The pop runs for either answer of pushClip().
    if (renderer.pushClip(mapped(*clipRect_, world))) DisplayObjectContainer::render(renderer, world, alpha, blend);
    renderer.popClip();
}

}  // namespace gld
