/*
 * Builds an event from its type and data, and casts its dispatcher pointers to display objects,
 * giving null before a dispatch sets them.
 */
#include "platform/display/Event.h"

#include "platform/display/DisplayObject.h"

namespace gld {

Event::Event(std::string type, bool bubbles, Value data)
    : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}

DisplayObject* Event::targetObject() const { return dynamic_cast<DisplayObject*>(target_); }
DisplayObject* Event::currentTargetObject() const { return dynamic_cast<DisplayObject*>(currentTarget_); }

}  // namespace gld
