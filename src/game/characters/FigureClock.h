#pragma once
#include <memory>

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/WorldClock.h"

namespace gld {

// The clock a figure's armature moves on: the one the figure was handed, or the game's shared
// clock while it was handed none. Character and Horse keep one each.
class FigureClock {
public:
    WorldClock& get() const { return clock_ ? *clock_ : WorldClock::shared(); }

    // Hands the figure another clock (null: the game's). `moving`, the armature on the old clock
    // now (null when the figure has none there), goes over to the new one.
    void set(std::shared_ptr<WorldClock> clock, const std::shared_ptr<Armature>& moving);

private:
    std::shared_ptr<WorldClock> clock_;
};

}  // namespace gld
