/*
 * Notes the first SIGINT or SIGTERM in one flag that the program polls, and lets a second one end
 * the process.
 */
#include "platform/base/StopSignal.h"

#include <csignal>

namespace gld {
namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void onStopSignal(int sig) {
    if (gSignal != 0) {
        // Asked twice: the player means it.
        std::signal(sig, SIG_DFL);
        // A signal is blocked while its own handler runs, so the raised one takes effect, by the
        // default action, once this handler returns.
        std::raise(sig);
        return;
    }
    gSignal = sig;
}

}  // namespace

void StopSignal::install() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted system calls that can be restarted go on instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool StopSignal::requested() { return gSignal != 0; }
int StopSignal::signalNumber() { return static_cast<int>(gSignal); }
void StopSignal::reset() { gSignal = 0; }

}  // namespace gld
