#pragma once

namespace gld {

// The sound manager's part of the shell's pause and resume. The sound manager implements it; the
// composition root hands it to the shell when the shell is made.
class ShellSounds {
public:
    virtual ~ShellSounds() = default;
    // The pause: stop every sound, mute the tracked sounds and set their volume to 0.
    virtual void silenceForPause() = 0;
    // The resume: unmute the tracked sounds and set their volume.
    virtual void restoreAfterPause(double volume) = 0;
};

}  // namespace gld
