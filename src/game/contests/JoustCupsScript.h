#pragma once

namespace gld {

// What scripted play can call on the joust and the magic cups: their steps by name
// (currentMenu.nextTilt(), currentMenu.checkAnswer(2), ...), as the screens' own timers and taps
// call them. A call on a screen that has been torn down does nothing.
void registerJoustCupsScript();

}  // namespace gld
