#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/PlayHandle.h"

namespace gld {

// Book-keeping that every backend shares: per channel, the generation of its latest play and the
// volume and pan that play was given. A handle is current only while its generation is the
// channel's latest; every look-up is bounds-checked.
class ChannelTable {
public:
    explicit ChannelTable(int channels);

    int size() const { return static_cast<int>(slots_.size()); }
    bool inRange(int channel) const { return channel >= 0 && channel < size(); }

    // A new play on `channel`: a fresh generation, volume 1, centred. An invalid handle when the
    // channel is out of range.
    PlayHandle start(int channel);
    // True when `handle` names the latest play of its channel.
    bool current(PlayHandle handle) const;

    std::uint64_t generation(int channel) const;
    double volume(int channel) const;
    double pan(int channel) const;
    // Clamped to 0..1 and -1..1; a value that is not a number counts as 0.
    void setVolume(int channel, double volume);
    void setPan(int channel, double pan);

    static double clampVolume(double v);
    static double clampPan(double p);

private:
    struct Slot {
        std::uint64_t generation = 0;
        double volume = 1;
        double pan = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace gld
