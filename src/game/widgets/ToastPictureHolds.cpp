/*
 * Keeps one process-wide count for each pool and sequence pair: hold raises it, release lowers it,
 * and the entry is erased at zero, so a stored count is at least 1.
 */
#include "game/widgets/ToastPictureHolds.h"

#include <map>
#include <utility>

#include "game/toolkit/TexturePack.h"

namespace gld {
namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, int>& counts() {
    static std::map<Key, int> c;
    return c;
}

Key keyOf(std::string_view pool, std::string_view sequence) { return {std::string(pool), std::string(sequence)}; }

}  // namespace

void ToastPictureHolds::hold(std::string_view pool, std::string_view sequence) {
    ++counts()[keyOf(pool, sequence)];
}

void ToastPictureHolds::release(std::string_view pool, std::string_view sequence) {
    auto& c = counts();
    auto it = c.find(keyOf(pool, sequence));
    if (it == c.end()) return;
    // With two holders, the first release leaves 1 and returns here; the second reaches 0 and goes
    // on to erase the entry.
    if (--it->second > 0) return;
    c.erase(it);
    // An empty sequence would name the whole pool.
    if (!sequence.empty()) TexturePack::deleteTexturePack(pool, sequence);
}

int ToastPictureHolds::holders(std::string_view pool, std::string_view sequence) {
    const auto& c = counts();
    auto it = c.find(keyOf(pool, sequence));
    return it == c.end() ? 0 : it->second;
}

void ToastPictureHolds::reset() { counts().clear(); }

}  // namespace gld
