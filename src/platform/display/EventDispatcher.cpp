/*
 * Keeps listeners grouped by event type and runs them for an event, on one object or up its parent
 * chain. Removal only marks an entry; compact() erases marked entries and those whose owner has
 * gone. It waits while dispatching_ is above zero, so the indexes used by a running
 * invokeListeners() stay valid. dispatchEvent() fixes the chain of objects first, then lets each
 * one call its listeners in the order they were added.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>
#include <atomic>

#include "platform/base/ErrorBoundary.h"

namespace gld {
namespace {
// One counter serves all dispatchers. It starts at 1 because addEventListener() returns 0 for an
// empty listener.
EventDispatcher::ListenerId nextListenerId() {
    static std::atomic<EventDispatcher::ListenerId> next{1};
    return next++;
}

// One object of a bubbling chain: the raw pointer, and a share of it when it is shared-owned.
struct ChainLink {
    EventDispatcher* object;
    // Null when no shared_ptr owns the object; the chain then does not keep it alive.
    std::shared_ptr<EventDispatcher> hold;
};
}  // namespace

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    if (!listener) return 0;
    int t = findType(type);
    if (t < 0) {
        listeners_.push_back({std::string(type), {}});
        t = static_cast<int>(listeners_.size()) - 1;
    }
    auto entry = std::make_shared<Entry>();
    entry->id = nextListenerId();
    entry->fn = std::move(listener);
    listeners_[static_cast<std::size_t>(t)].entries.push_back(entry);
    return entry->id;
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener,
                                                              std::weak_ptr<const void> owner) {
    const ListenerId id = addEventListener(type, std::move(listener));
    if (id == 0) return 0;
    // The entry just added is the last of its type's list, so back() finds it.
    Entry& e = *listeners_[static_cast<std::size_t>(findType(type))].entries.back();
    e.owner = std::move(owner);
    // An empty weak_ptr also counts as expired, so this flag is what tells a listener without an
    // owner from one whose owner has gone.
    e.owned = true;
    return id;
}

bool EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    const int t = findType(type);
    if (t < 0) return false;
    auto& entries = listeners_[static_cast<std::size_t>(t)].entries;
    for (auto& e : entries) {
        // An entry already marked during a dispatch is passed over, so removing the same id twice
        // returns false the second time.
        if (e->id == id && !e->removed) {
            e->removed = true;
            needsCompact_ = true;
            if (dispatching_ == 0) compact();
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    const int t = findType(type);
    if (t < 0) return;
    // Marked, not cleared, because a dispatch on this object may be walking the list right now.
    for (auto& e : listeners_[static_cast<std::size_t>(t)].entries) e->removed = true;
    needsCompact_ = true;
    if (dispatching_ == 0) compact();
}

void EventDispatcher::removeEventListeners() {
    for (auto& tl : listeners_)
        for (auto& e : tl.entries) e->removed = true;
    needsCompact_ = true;
    if (dispatching_ == 0) compact();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (listeners_.empty()) return false;
    const int t = findType(type);
    if (t < 0) return false;
    // Entries of a dead owner can stay in the list until the next compact(), so they are left out
    // of the answer here.
    for (const auto& e : listeners_[static_cast<std::size_t>(t)].entries)
        if (!e->removed && !(e->owned && e->owner.expired())) return true;
    return false;
}

int EventDispatcher::findType(std::string_view type) const {
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].type == type) return static_cast<int>(i);
    return -1;
}

void EventDispatcher::compact() {
    needsCompact_ = false;
    for (auto& tl : listeners_) {
        std::erase_if(tl.entries,
                      [](const std::shared_ptr<Entry>& e) { return e->removed || (e->owned && e->owner.expired()); });
    }
    // Dropping an empty type shifts the types behind it, so an index from findType() does not
    // outlast a compaction.
    std::erase_if(listeners_, [](const TypeListeners& tl) { return tl.entries.empty(); });
}

void EventDispatcher::invokeListeners(Event& event) {
    const int t = findType(event.type());
    if (t < 0) return;
    event.currentTarget_ = this;
    // Only the listeners registered when this object's turn began are called; new ones are
    // appended behind them. Entries are never erased while a dispatch runs, so indexes hold.
    const std::size_t count = listeners_[static_cast<std::size_t>(t)].entries.size();
    ++dispatching_;
    for (std::size_t i = 0; i < count && !event.stopsImmediately_; ++i) {
        // Looked up again each round, because a listener may add others and make either vector
        // reallocate. The shared copy stays valid through that.
        const std::shared_ptr<Entry> entry = listeners_[static_cast<std::size_t>(t)].entries[i];
        if (entry->removed) continue;
        if (entry->owned) {
            auto owner = entry->owner.lock();  // held for the call
            if (!owner) {
                entry->removed = true;
                needsCompact_ = true;
                continue;
            }
            ErrorBoundary::guard(event.type(), [&] { entry->fn(event); });
        } else {
            ErrorBoundary::guard(event.type(), [&] { entry->fn(event); });
        }
    }
    --dispatching_;
    // A listener may dispatch on this same object again; the inner call leaves the counter at 1 or
    // more, so only the outermost one erases entries.
    if (dispatching_ == 0 && needsCompact_) compact();
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clearing both flags lets an event that was stopped once be dispatched again.
    event.stopsPropagation_ = false;
    event.stopsImmediately_ = false;
    if (!event.bubbles()) {
        // Keeps this object alive if a listener gives up the last other share of it.
        const auto hold = weak_from_this().lock();
        invokeListeners(event);
        event.currentTarget_ = nullptr;
        return;
    }
    std::vector<ChainLink> chain;
    // The whole path is collected before any listener runs, so moving an object to another parent
    // midway does not change who hears the event.
    for (EventDispatcher* p = this; p; p = p->bubbleParent()) chain.push_back({p, p->weak_from_this().lock()});
    for (const ChainLink& link : chain) {
        link.object->bubblingEventArrived(event);
        link.object->invokeListeners(event);
        // Tested after the object's own listeners, so stopPropagation() holds back only the
        // ancestors.
        if (event.stopsPropagation_) break;
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, Value data) {
    Event e(std::move(type), bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace gld
