/*
 * Keeps the one installed source of knights in a function-local static that starts out null, and
 * answers the static queries through it.
 */
#include "game/tomes/Knights.h"

#include <utility>

namespace gld {
namespace {

std::shared_ptr<const Knights>& source() {
    static std::shared_ptr<const Knights> knights;
    return knights;
}

}  // namespace

std::shared_ptr<const Knights> Knights::install(std::shared_ptr<const Knights> knights) {
    return std::exchange(source(), std::move(knights));
}

// Not an owner: the pointer may dangle once another source is installed.
const Knights* Knights::installed() { return source().get(); }

std::shared_ptr<KnightRecord> Knights::currentPlayer() {
    const Knights* k = installed();
    return k ? k->player() : nullptr;
}

}  // namespace gld
