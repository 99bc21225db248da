/*
 * Passes elapsed time on to a list of shared objects, in the order they were added. Removing an
 * object empties its slot instead of erasing it, so a running advanceTime() can go on by index;
 * compact() closes the gaps once no advance is under way.
 */
#include "platform/display/Juggler.h"

#include <algorithm>

#include "platform/base/ErrorBoundary.h"

namespace gld {

void Juggler::add(std::shared_ptr<IAnimatable> object) {
    // Holding itself would make advanceTime() call itself without end.
    if (!object || object.get() == this || contains(object.get())) return;
    objects_.push_back(std::move(object));
}

void Juggler::remove(const IAnimatable* object) {
    for (auto& o : objects_)
        if (o.get() == object) o.reset();
    if (advancing_ == 0) compact();
}

bool Juggler::contains(const IAnimatable* object) const {
    return object && std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
}

void Juggler::purge() {
    for (auto& o : objects_) o.reset();
    if (advancing_ == 0) compact();
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

void Juggler::advanceTime(double passedSeconds) {
    // Zero, negative and NaN times are ignored altogether: the clock stands still and finished
    // objects are not dropped either.
    if (!(passedSeconds > 0)) return;
    elapsed_ += passedSeconds;
    ++advancing_;
    // Objects added by the calls below land behind this count and wait for the next advance.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        const std::shared_ptr<IAnimatable> object = objects_[i];  // held for the call
        if (!object) continue;
        if (object->animationFinished()) {
            objects_[i].reset();
            continue;
        }
        ErrorBoundary::guard("animation clock", [&] { object->advanceTime(passedSeconds); });
    }
    --advancing_;
    // If an object advances this juggler again from within its call, only the outermost advance
    // may shift the slots.
    if (advancing_ == 0) compact();
}

void Juggler::compact() {
    std::erase_if(objects_, [](const std::shared_ptr<IAnimatable>& o) { return o == nullptr; });
}

}  // namespace gld
