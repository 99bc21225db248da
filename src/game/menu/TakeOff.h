#pragma once
#include <memory>

namespace gld {

// Takes a display object a screen or overlay holds off the stage, disposed, and forgets it;
// an empty slot stays empty.
template <class T>
void takeOff(std::shared_ptr<T>& slot) {
    if (!slot) return;
    auto held = std::move(slot);
    slot.reset();
    held->removeFromParent(true);
}

}  // namespace gld
