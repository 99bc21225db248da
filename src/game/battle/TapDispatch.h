#pragma once
#include "game/battle/ClickKeys.h"

namespace gld {

class Zuvuze;

// The player's fighter carries out one tap of the click-key table: the one place that turns a
// button's key into the fighter's action, for the duel screen's buttons and the headless runner.
class TapDispatch {
public:
    TapDispatch() = delete;
    // Performs the tap and says so; the weapon row's opening and the item row's buttons are left
    // to the caller (false), which knows its row and its items.
    static bool perform(Zuvuze& fighter, const ClickKeys::Tap& tap);
};

}  // namespace gld
