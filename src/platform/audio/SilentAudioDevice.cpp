/*
 * Simulates playback with a start and an end time per channel, compared with the loop's clock
 * whenever someone asks. play() takes a free channel, writes both times and returns a handle;
 * nothing runs when a sound ends, the channel simply counts as free once the clock reaches its end
 * time. Calls that take a handle first check it against the channel table, so a stale one changes
 * nothing and reads as 0 or false.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/audio/SoundFileFormat.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace gld {

SilentAudioDevice::SilentAudioDevice(int channels) : SilentAudioDevice(Loop::main(), channels) {}

// At least one channel exists even when zero or fewer are asked for. Both vectors take their size
// from table_, so table_ must stay declared before them.
SilentAudioDevice::SilentAudioDevice(Loop& loop, int channels)
    : loop_(&loop),
      table_(std::max(channels, 1)),
      startedAtMs_(static_cast<std::size_t>(table_.size()), 0.0),
      endsAtMs_(static_cast<std::size_t>(table_.size()), 0.0) {}

std::shared_ptr<const AudioClip> SilentAudioDevice::makeClip(double durationMs) {
    return std::make_shared<const AudioClip>(durationMs);
}

double SilentAudioDevice::now() const { return loop_->nowMs(); }

std::shared_ptr<const AudioClip> SilentAudioDevice::load(const std::filesystem::path& file) {
    // Nothing is heard: the length is all it needs, read from the file's format without decoding.
    std::string why;
    const std::optional<double> durationMs = SoundFileFormat::durationMs(file, &why);
    if (!durationMs) {
        Trace::line("audio: sound file " + file.string() + " " + (why.empty() ? "cannot be read" : why));
        return nullptr;
    }
    return std::make_shared<const AudioClip>(*durationMs);
}

// Takes the lowest channel that is not sounding. A 250 ms clip played 3 times at t = 1000 ends at
// 1750; a repetition count below 1 plays once.
PlayHandle SilentAudioDevice::play(const AudioClip& clip, int repetitions) {
    const double t = now();
    for (int c = 0; c < table_.size(); ++c) {
        if (channelSounding(c)) continue;
        const PlayHandle h = table_.start(c);
        startedAtMs_[static_cast<std::size_t>(c)] = t;
        endsAtMs_[static_cast<std::size_t>(c)] = t + clip.durationMs() * std::max(repetitions, 1);
        ++playsStarted_;
        return h;
    }
    // With every channel busy nothing is cut off: the caller gets an invalid handle and the play
    // is not counted.
    return {};
}

bool SilentAudioDevice::isPlaying(PlayHandle handle) const {
    return table_.current(handle) && channelSounding(handle.channel);
}

// Moves the end time to 0, which the running clock has already reached; the table entry is left as
// it is.
void SilentAudioDevice::stop(PlayHandle handle) {
    if (table_.current(handle)) endsAtMs_[static_cast<std::size_t>(handle.channel)] = 0;
}

void SilentAudioDevice::stopAll() { std::fill(endsAtMs_.begin(), endsAtMs_.end(), 0.0); }

void SilentAudioDevice::setVolume(PlayHandle handle, double volume) {
    if (table_.current(handle)) table_.setVolume(handle.channel, volume);
}

void SilentAudioDevice::setPan(PlayHandle handle, double pan) {
    if (table_.current(handle)) table_.setPan(handle.channel, pan);
}

double SilentAudioDevice::volume(PlayHandle handle) const {
    return table_.current(handle) ? table_.volume(handle.channel) : 0.0;
}

double SilentAudioDevice::pan(PlayHandle handle) const {
    return table_.current(handle) ? table_.pan(handle.channel) : 0.0;
}

// Time since the play began, across repetitions: 600 ms into a 250 ms clip played 3 times this
// gives 600, not 100. It drops back to 0 once the play ends.
double SilentAudioDevice::playedMs(PlayHandle handle) const {
    if (!isPlaying(handle)) return 0;
    return now() - startedAtMs_[static_cast<std::size_t>(handle.channel)];
}

bool SilentAudioDevice::channelSounding(int channel) const {
    return table_.inRange(channel) && now() < endsAtMs_[static_cast<std::size_t>(channel)];
}

double SilentAudioDevice::channelVolume(int channel) const { return table_.volume(channel) * masterVolume(); }

double SilentAudioDevice::channelPan(int channel) const { return table_.pan(channel); }

int SilentAudioDevice::soundingChannels() const {
    int n = 0;
    for (int c = 0; c < table_.size(); ++c) n += channelSounding(c) ? 1 : 0;
    return n;
}

PlayHandle SilentAudioDevice::channelHandle(int channel) const {
    return table_.inRange(channel) ? PlayHandle{channel, table_.generation(channel)} : PlayHandle{};
}

}  // namespace gld
