/*
 * Keeps one replaceable callback in a function-local static and asks it anew on every current()
 * call.
 */
#include "game/characters/ScreenPhase.h"

#include <utility>

namespace gld {
namespace {

ScreenPhase::Source& source() {
    static ScreenPhase::Source s;
    return s;
}

}  // namespace

void ScreenPhase::setSource(Source s) { source() = std::move(s); }

std::string ScreenPhase::current() { return source() ? source()() : std::string(); }

}  // namespace gld
