#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Event.h"

namespace gld {

// Listeners by event type, and dispatch with bubbling up the parent chain (no capture phase).
//
// Dispatch is safe against changes made by the listeners themselves: the chain of objects an event
// bubbles through is fixed (and kept alive) when the dispatch starts; a listener added during a
// dispatch first hears the next event; a listener removed during a dispatch is not called again,
// not even later in the same dispatch, so it never runs after its owner has let it go. Every
// listener call runs inside the error boundary: an exception is traced and the dispatch goes on.
//
// Objects that listeners may reach should be owned through std::shared_ptr (display objects
// always are), so that a dispatch can hold them while it runs.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Returns an id for removeEventListener (never 0, never reused in a run).
    ListenerId addEventListener(std::string_view type, Listener listener);
    // The listener runs only while `owner` lives, and is dropped once the owner has gone.
    ListenerId addEventListener(std::string_view type, Listener listener, std::weak_ptr<const void> owner);
    // False when no listener of that id is registered for that type.
    bool removeEventListener(std::string_view type, ListenerId id);
    void removeEventListeners(std::string_view type);
    void removeEventListeners();  // every type
    bool hasEventListener(std::string_view type) const;

    // Sends the event to this object's listeners and, when it bubbles, to each ancestor's.
    void dispatchEvent(Event& event);
    void dispatchEventWith(std::string type, bool bubbles = false, Value data = {});

protected:
    // The next object a bubbling event goes to (display objects: their parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Called on every object a bubbling event reaches, before its listeners run.
    virtual void bubblingEventArrived(const Event&) {}

private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        std::weak_ptr<const void> owner;
        bool owned = false;
        bool removed = false;
    };
    struct TypeListeners {
        std::string type;
        std::vector<std::shared_ptr<Entry>> entries;
    };

    // Runs this object's listeners for the event.
    void invokeListeners(Event& event);
    int findType(std::string_view type) const;
    void compact();

    std::vector<TypeListeners> listeners_;
    int dispatching_ = 0;
    bool needsCompact_ = false;
};

}  // namespace gld
