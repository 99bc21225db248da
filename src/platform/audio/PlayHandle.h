#pragma once
#include <cstdint>

namespace gld {

// What one play of a sound opened: its channel and the play's generation on that channel. A
// channel reused by a later play gets a new generation, so a handle kept from an older play no
// longer reaches it: stopping, muting or panning through a stale handle does nothing.
struct PlayHandle {
    int channel = -1;
    std::uint64_t generation = 0;  // 0: no play

    bool valid() const { return channel >= 0 && generation != 0; }
    friend bool operator==(const PlayHandle&, const PlayHandle&) = default;
};

}  // namespace gld
