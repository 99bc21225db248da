#pragma once

namespace gld {

// Scripted play's reach into the screens and widgets: the display root's navigation, achievements
// and menuOnScreen(name), the shared services every screen offers (its leave, the character-sheet
// button, the overlay widgets), the luck panel's stopAt(face) and the floating texts' show().
void registerScreensScript();

}  // namespace gld
