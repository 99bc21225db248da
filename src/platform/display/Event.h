#pragma once
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

class DisplayObject;
class EventDispatcher;
class TouchEvent;

// One event on its way through the display tree. It lives for one dispatch only (it cannot be
// copied): listeners read it and may stop it, and keep the data they need, not the event.
class Event {
public:
    // The event types the display tree sends itself.
    static constexpr std::string_view ADDED = "added";                          // bubbles
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";          // to the whole subtree
    static constexpr std::string_view REMOVED = "removed";                      // bubbles
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";  // to the whole subtree
    static constexpr std::string_view ENTER_FRAME = "enterFrame";               // data: the passed time in seconds
    static constexpr std::string_view COMPLETE = "complete";                    // a movie clip reached its end
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";               // bubbles; data: the wheel delta
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view RESIZE = "resize";  // the stage's visible area changed (stage only)

    explicit Event(std::string type, bool bubbles = false, Value data = {});
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const Value& data() const { return data_; }

    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The same two as display objects (null when they are other dispatchers).
    DisplayObject* targetObject() const;
    DisplayObject* currentTargetObject() const;

    // The listeners of the current object still run, then the event goes no further up.
    void stopPropagation() { stopsPropagation_ = true; }
    // No further listener runs, not even on the current object.
    void stopImmediatePropagation() {
        stopsPropagation_ = true;
        stopsImmediately_ = true;
    }
    bool propagationStopped() const { return stopsPropagation_; }

    virtual TouchEvent* asTouchEvent() { return nullptr; }
    virtual const TouchEvent* asTouchEvent() const { return nullptr; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    Value data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediately_ = false;
};

}  // namespace gld
