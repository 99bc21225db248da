/*
 * Swaps a figure's clock and carries its armature across.
 */
#include "game/characters/FigureClock.h"

namespace gld {

void FigureClock::set(std::shared_ptr<WorldClock> clock, const std::shared_ptr<Armature>& moving) {
    // Removal comes first, while get() still returns the old clock.
    if (moving) get().remove(moving.get());
    clock_ = std::move(clock);
    if (moving) get().add(moving);
}

}  // namespace gld
