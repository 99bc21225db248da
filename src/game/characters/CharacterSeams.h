#pragma once

namespace gld {

// The one place the tomes are given the knights' records: installs the Knights source through
// which the catalogue reads the player's fields, the clock charges his hours and fills the
// stable, and the legends copy him. Run once at start-up by the composition root; running it
// again changes nothing.
void installCharacterSeams();

}  // namespace gld
