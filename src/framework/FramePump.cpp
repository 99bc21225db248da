/*
 * Advances delayed calls, tick engines, timers and frame listeners in that order, once per
 * frame(). Ids come from one counter and the maps are sorted by id, so within each group callbacks
 * run in the order they were added. Each group is walked through a list of ids taken beforehand,
 * which lets callbacks change the maps.
 */
#include "framework/FramePump.h"

#include <vector>

#include "platform/base/ErrorBoundary.h"

namespace gld {

FramePump::Id FramePump::addFrameListener(Callback fn) {
    const Id id = nextId_++;
    listeners_.emplace(id, std::move(fn));
    return id;
}

void FramePump::removeFrameListener(Id id) { listeners_.erase(id); }

FramePump::Id FramePump::addTickEngine(Callback processCue) {
    const Id id = nextId_++;
    engines_.emplace(id, std::move(processCue));
    return id;
}

void FramePump::removeTickEngine(Id id) { engines_.erase(id); }

FramePump::Id FramePump::callOnFrame(int frames, Callback fn) {
    const Id id = nextId_++;
    // A tween of frames + 1 ticks (at least 2) completes one tick after its last moving tick.
    const int ticks = (frames + 1 < 2 ? 2 : frames + 1) + 1;
    // For frames of 0 or 1, ticks is 3; for 5 it is 7.
    calls_.emplace(id, Call{ticks, std::move(fn)});
    return id;
}

void FramePump::cancelCall(Id id) { calls_.erase(id); }

void FramePump::runGuarded(const char* where, const Callback& fn) {
    if (fn) ErrorBoundary::guard(where, fn);
}

void FramePump::frame() {
    ++frames_;
    // The framework's own tick engine: its delayed calls, one tick each.
    std::vector<Id> due;
    for (auto& [id, call] : calls_)
        if (--call.ticksLeft <= 0) due.push_back(id);
    for (Id id : due) {
        auto it = calls_.find(id);
        if (it == calls_.end()) continue;
        // Taken out and erased before it runs, so a callback may cancel its own id or call reset()
        // without destroying itself.
        Callback fn = std::move(it->second.fn);
        calls_.erase(it);
        runGuarded("framework call", fn);
    }
    std::vector<Id> ids;
    for (const auto& [id, fn] : engines_) ids.push_back(id);
    for (Id id : ids) {
        auto it = engines_.find(id);
        // An earlier engine in this loop may have removed this one.
        if (it == engines_.end()) continue;
        // A copy keeps the callable alive if it removes itself.
        Callback hold = it->second;
        runGuarded("framework tick", hold);
    }
    timers_.runDue(nowMs());
    ids.clear();
    for (const auto& [id, fn] : listeners_) ids.push_back(id);
    for (Id id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        Callback hold = it->second;
        runGuarded("framework frame", hold);
    }
}

// nextId_ is left alone, so an id kept from before the reset cannot match a newer callback.
void FramePump::reset() {
    listeners_.clear();
    engines_.clear();
    calls_.clear();
    timers_.clear();
    frames_ = 0;
}

}  // namespace gld
