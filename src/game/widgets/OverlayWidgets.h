#pragma once

namespace gld {

// Fills the screens' widget makers (MenuWidgets) and the knight record's floating-text hook with
// the real overlay widgets: the achievement toast, the decision box, the got-item card, the luck
// test, the pro tip, the food-and-sleep panel, the floating texts and the sky of outdoor screens.
struct OverlayWidgets {
    static void install();
};

}  // namespace gld
