#pragma once

#include "game/characters/CharacterEvents.h"

namespace gld {

// The knights' records' events as the screens show them: an achievement goes to the current
// screen's doAchievement, a floating amount to the floating-text widget on the top layer. Each
// is found at call time, so nothing here outlives a screen. The composition root makes one and
// gives it to CharacterObject::setEvents.
class CharacterEventsToScreens : public CharacterEvents {
public:
    void achievementEarned(const Achievements::Entry& entry) override;
    void floatingAmount(double amount, double x, double y, int style) override;
};

}  // namespace gld
