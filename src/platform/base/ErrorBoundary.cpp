/*
 * Records failures caught by the header's templates. Errors from guard() are counted, traced and
 * then passed to the handler, while those from attempt() are only traced. The state lives in
 * function-local statics, created on first use.
 */
#include "platform/base/ErrorBoundary.h"

#include <string>

#include "platform/base/Trace.h"

namespace gld {
namespace {
ErrorBoundary::Handler& handler() {
    static ErrorBoundary::Handler h;
    return h;
}
std::uint64_t& count() {
    static std::uint64_t c = 0;
    return c;
}
bool& inHandler() {
    static bool b = false;
    return b;
}
}  // namespace

void ErrorBoundary::setHandler(Handler h) { handler() = std::move(h); }
std::uint64_t ErrorBoundary::swallowedCount() { return count(); }
void ErrorBoundary::resetCount() { count() = 0; }

void ErrorBoundary::failed(std::string_view what, std::string_view why) {
    std::string line = std::string(what) + " failed";
    if (!why.empty()) line += ": " + std::string(why);
    Trace::line(line);
}

void ErrorBoundary::swallowed(std::string_view where, std::string_view what) {
    ++count();
    Trace::line(std::string("error in ") + std::string(where) + ": " + std::string(what));
    // The handler itself may throw; it is never re-entered and never lets an exception out.
    if (handler() && !inHandler()) {
        // Set before the call, so an error swallowed while the handler runs is still counted and
        // traced but does not call it again.
        inHandler() = true;
        try {
            handler()(what);
        } catch (...) {
            Trace::line("error in the error handler (ignored)");
        }
        inHandler() = false;
    }
}

}  // namespace gld
