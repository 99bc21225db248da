/*
 * Finds touches by scanning the event's own list in stored order, filtered by target and optional
 * phase; the pointers handed back point into that list, so they must not be kept beyond the event.
 */
#include "platform/display/TouchEvent.h"

namespace gld {

TouchEvent::TouchEvent(std::vector<Touch> touches) : Event(std::string(TOUCH), true), touches_(std::move(touches)) {}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches_)
        if (t.isTouching(target) && (!phase || t.phase() == *phase)) return &t;
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : touches_)
        if (t.isTouching(target) && (!phase || t.phase() == *phase)) out.push_back(&t);
    return out;
}

}  // namespace gld
