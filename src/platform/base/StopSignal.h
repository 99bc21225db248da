#pragma once

namespace gld {

// SIGINT and SIGTERM as a polite request to stop. The handler only notes the signal; the window
// loop and scripted runs ask between frames and end as closing the window does, so every save in
// progress finishes and everything is torn down in order. A second signal while the first is still
// being honoured ends the process at once (the system's default), for a game that no longer
// answers.
class StopSignal {
public:
    // Installs the handlers (once; later calls do nothing).
    static void install();
    // Whether a signal asked to stop, and which (0 for none).
    static bool requested();
    static int signalNumber();
    // Forgets a request (tests).
    static void reset();
};

}  // namespace gld
