#pragma once

namespace gld {

// Scripted play's reach into the screens: the display root's navigation and achievements, and the
// shared services every screen offers (its leave, the character-sheet button, the overlay widgets).
void registerScreensScript();

}  // namespace gld
