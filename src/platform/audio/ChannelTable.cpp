/*
 * Tells an old play from a new one by a generation number per channel: start raises it and puts it
 * in the handle, and current compares the two, so an older handle stops matching once its channel
 * is reused.
 */
#include "platform/audio/ChannelTable.h"

#include <algorithm>
#include <cmath>

namespace gld {

// A negative count becomes 0, which gives an empty table where inRange fails for every channel.
ChannelTable::ChannelTable(int channels) : slots_(static_cast<std::size_t>(std::max(channels, 0))) {}

PlayHandle ChannelTable::start(int channel) {
    if (!inRange(channel)) return {};
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    ++s.generation;
    s.volume = 1;
    s.pan = 0;
    return {channel, s.generation};
}

bool ChannelTable::current(PlayHandle handle) const {
    return handle.valid() && inRange(handle.channel) &&
           slots_[static_cast<std::size_t>(handle.channel)].generation == handle.generation;
}

std::uint64_t ChannelTable::generation(int channel) const {
    return inRange(channel) ? slots_[static_cast<std::size_t>(channel)].generation : 0;
}

double ChannelTable::volume(int channel) const {
    return inRange(channel) ? slots_[static_cast<std::size_t>(channel)].volume : 0;
}

double ChannelTable::pan(int channel) const {
    return inRange(channel) ? slots_[static_cast<std::size_t>(channel)].pan : 0;
}

void ChannelTable::setVolume(int channel, double volume) {
    if (inRange(channel)) slots_[static_cast<std::size_t>(channel)].volume = clampVolume(volume);
}

void ChannelTable::setPan(int channel, double pan) {
    if (inRange(channel)) slots_[static_cast<std::size_t>(channel)].pan = clampPan(pan);
}

double ChannelTable::clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

double ChannelTable::clampPan(double p) { return std::isnan(p) ? 0.0 : std::clamp(p, -1.0, 1.0); }

}  // namespace gld
