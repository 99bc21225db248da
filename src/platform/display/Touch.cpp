/*
 * Answers where a touch is, how far it moved and what it hit, from the positions and targets that
 * Stage stores in it.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace gld {
namespace {
bool inside(const DisplayObject* object, const DisplayObject* container) {
    if (!object || !container) return false;
    // An object counts as inside itself, so a plain object without children can match too.
    if (object == container) return true;
    const DisplayObjectContainer* c = container->asContainer();
    return c && c->contains(object);
}
}  // namespace

Point Touch::getLocation(const DisplayObject* space) const {
    const Point g{globalX_, globalY_};
    return space ? space->globalToLocal(g) : g;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    const Point g{previousX_, previousY_};
    return space ? space->globalToLocal(g) : g;
}

Point Touch::getMovement(const DisplayObject* space) const {
    const Point now = getLocation(space), before = getPreviousLocation(space);
    // Both ends are converted before subtracting, so the space's scale and rotation count: at
    // scale 2, a stage move of 10 gives 5.
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const { return inside(target_, object); }

bool Touch::isClickOn(const DisplayObject* object) const {
    return phase_ == TouchPhase::Ended && inside(target_, object) && inside(releaseTarget_, object);
}

}  // namespace gld
