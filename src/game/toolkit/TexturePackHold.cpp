/*
 * Counts the holders of each (pool, sequence) key in one process-wide map. Constructing a hold
 * adds one to its key; destruction, move assignment and release() take one away, and the release
 * that brings a key to zero also deletes that key's pack from the TexturePack registry.
 */
#include "game/toolkit/TexturePackHold.h"

#include <map>
#include <new>
#include <utility>

#include "game/toolkit/TexturePack.h"

namespace gld {
namespace {

using Key = std::pair<std::string, std::string>;
using Counts = std::map<Key, int>;

// Never destroyed: holds kept by statics may let go at exit, whatever order statics go in.
Counts& counts() {
    // Placement new into static storage registers no destructor for the map.
    alignas(Counts) static unsigned char storage[sizeof(Counts)];
    static Counts* const c = new (storage) Counts();
    return *c;
}

}  // namespace

TexturePackHold::TexturePackHold(std::string_view pool, std::string_view sequence)
    : pool_(pool), sequence_(sequence), held_(true) {
    ++counts()[Key{pool_, sequence_}];
}

TexturePackHold::~TexturePackHold() { release(); }

// The count stays as it is: the share changes hands, and the source, now with held_ false, takes
// nothing away when it is destroyed.
TexturePackHold::TexturePackHold(TexturePackHold&& other) noexcept
    : pool_(std::move(other.pool_)), sequence_(std::move(other.sequence_)), held_(std::exchange(other.held_, false)) {}

TexturePackHold& TexturePackHold::operator=(TexturePackHold&& other) noexcept {
    // Without this test a self-move would release the share it is meant to keep.
    if (this != &other) {
        release();
        pool_ = std::move(other.pool_);
        sequence_ = std::move(other.sequence_);
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

void TexturePackHold::release() {
    if (!held_) return;
    held_ = false;
    auto& c = counts();
    auto it = c.find(Key{pool_, sequence_});
    if (it == c.end()) return;
    // With two holders the first release goes from 2 to 1 and stops here; the second reaches 0 and
    // goes on.
    if (--it->second > 0) return;
    c.erase(it);
    // An empty sequence would name the whole pool.
    if (!sequence_.empty()) TexturePack::deleteTexturePack(pool_, sequence_);
}

int TexturePackHold::holders(std::string_view pool, std::string_view sequence) {
    const auto& c = counts();
    auto it = c.find(Key{std::string(pool), std::string(sequence)});
    return it == c.end() ? 0 : it->second;
}

}  // namespace gld
