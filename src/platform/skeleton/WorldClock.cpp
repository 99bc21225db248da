/*
 * Keeps a list of armatures, each with the time it last moved, and advances them by the virtual
 * time passed since then. Listeners may add, remove or advance during a walk, so the walk goes by
 * index and entries are only emptied until the outermost advance has ended.
 */
#include "platform/skeleton/WorldClock.h"

#include <algorithm>

#include "platform/base/ErrorBoundary.h"
#include "platform/loop/Loop.h"

namespace gld {

WorldClock::WorldClock(const VirtualClock& clock) : clock_(&clock), lastMs_(clock.nowMs()) {}

WorldClock& WorldClock::shared() {
    static WorldClock clock(Loop::main().clock());
    return clock;
}

void WorldClock::add(std::shared_ptr<Armature> armature) {
    if (!armature || armature->isDisposed() || contains(armature.get())) return;
    entries_.push_back({std::move(armature), clock_->nowMs()});
}

void WorldClock::remove(const Armature* armature) {
    for (Entry& e : entries_)
        if (e.armature.get() == armature) e.armature.reset();
    // Erasing during a walk would shift entries under its index; advanceToNow sweeps up the
    // emptied ones.
    if (advancing_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.armature; });
}

bool WorldClock::contains(const Armature* armature) const {
    return armature &&
           std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.armature.get() == armature; });
}

std::size_t WorldClock::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.armature != nullptr; }));
}

void WorldClock::clear() {
    for (Entry& e : entries_) e.armature.reset();
    if (advancing_ == 0) entries_.clear();
}

void WorldClock::advanceToNow() {
    const double now = clock_->nowMs();
    lastMs_ = now;
    // A count, not a flag: an inner advance must not erase while an outer one is still walking.
    ++advancing_;
    // Armatures added by a listener during the walk join at `now` and wait for the next advance.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        std::shared_ptr<Armature> a = entries_[i].armature;  // held for the call
        if (!a) continue;
        if (a->isDisposed()) {
            entries_[i].armature.reset();
            continue;
        }
        const double passed = now - entries_[i].lastMs;
        // Stored before the call, so an advance made from inside it finds no time passed for this
        // armature.
        entries_[i].lastMs = now;
        if (passed > 0) ErrorBoundary::guard("skeleton clock", [&] { a->advanceTime(passed / 1000.0); });
    }
    --advancing_;
    if (advancing_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.armature; });
}

}  // namespace gld
