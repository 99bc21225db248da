#pragma once

namespace gld {

// Scripted play's reach to the cards: NobleDeedOverlay.layOver(screen) lays the cards over a
// screen with an end callback bound to it, and the root NobleDeedOverlay reads endCalls (how often
// that callback reached a live screen) and current (the overlay laid last, null once it has gone).
void registerNobleDeedScript();

}  // namespace gld
