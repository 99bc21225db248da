/*
 * Sends each line to the installed sink or, without one, to standard error unless quiet is set;
 * quiet has no effect on a sink. Both settings are function-local statics, so static initialisers
 * elsewhere can already trace.
 */
#include "platform/base/Trace.h"

#include <cstdio>
#include <set>

namespace gld {
namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
bool& quiet() {
    static bool q = false;
    return q;
}
}  // namespace

void Trace::line(std::string_view text) {
    if (sink()) {
        sink()(text);
        return;
    }
    if (quiet()) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Trace::once(std::string_view text) {
    static std::set<std::string, std::less<>> seen;
    // The text counts as seen even when quiet drops the line, so it does not appear later either.
    if (seen.insert(std::string(text)).second) line(text);
}

Trace::Sink Trace::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void Trace::setQuiet(bool q) { quiet() = q; }

}  // namespace gld
