#pragma once
#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

namespace gld {

// A change of the touches on the stage, sent to the touch's target and bubbling up from it.
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches);

    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch on `target` (or inside it), in that phase when one is given; null if none.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

    TouchEvent* asTouchEvent() override { return this; }
    const TouchEvent* asTouchEvent() const override { return this; }

private:
    std::vector<Touch> touches_;
};

}  // namespace gld
