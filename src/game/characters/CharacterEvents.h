#pragma once

#include "game/tomes/Achievements.h"

namespace gld {

// What a knight's record tells the screens: an achievement it has earned and an amount of money
// to float over the stage. The record never reaches a screen itself: the composition root sets
// one implementation (CharacterObject::setEvents), which finds the current screen and the
// floating-text widget at call time and never holds on to either.
class CharacterEvents {
public:
    virtual ~CharacterEvents() = default;
    // The current screen's doAchievement, which ignores an achievement already earned.
    virtual void achievementEarned(const Achievements::Entry& entry) = 0;
    // A floating amount on the top particle layer: MiniText(amount, x, y, style).
    virtual void floatingAmount(double amount, double x, double y, int style) = 0;
};

}  // namespace gld
