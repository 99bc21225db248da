#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayHandle.h"

namespace gld {

// Where sounds play: a set of channels, each playing one sound at a time, and one master volume
// over all of them. Every channel operation takes the handle of the play it means and does
// nothing when that play is over and its channel has been taken by a newer one. Nothing here
// reports an error to the caller: failures trace a line and the game goes on.
class AudioDevice {
public:
    static constexpr int kDefaultChannels = 32;

    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual std::string_view backendName() const = 0;
    virtual int channelCount() const = 0;

    // Loads and decodes a sound file once. Null, with a trace naming the file, when it is
    // missing or unreadable.
    virtual std::shared_ptr<const AudioClip> load(const std::filesystem::path& file) = 0;

    // Plays `clip` from its start, `repetitions` times in a row (below 1 plays it once), on the
    // first free channel, at volume 1 and centred. An invalid handle when no channel is free.
    virtual PlayHandle play(const AudioClip& clip, int repetitions) = 0;
    // True while the play of `handle` still sounds.
    virtual bool isPlaying(PlayHandle handle) const = 0;
    virtual void stop(PlayHandle handle) = 0;
    // Stops every channel, whoever started it.
    virtual void stopAll() = 0;
    // Volume 0..1 and pan -1 (left) .. 1 (right) of one play; out-of-range values are clamped.
    virtual void setVolume(PlayHandle handle, double volume) = 0;
    virtual void setPan(PlayHandle handle, double pan) = 0;
    // The volume and pan last given to the play of `handle` (0 and 0 for a stale handle).
    virtual double volume(PlayHandle handle) const = 0;
    virtual double pan(PlayHandle handle) const = 0;
    // How long the play of `handle` has sounded, over all its repetitions so far: with the
    // sound's length, how often a loop has come round and where in it the play is. 0 once the
    // play is over and for a stale handle.
    virtual double playedMs(PlayHandle handle) const = 0;

    // The process-wide master volume (0..1) over every channel of every device, set before or
    // after a device opens: a device that opens later starts with it.
    static void setMasterVolume(double volume);
    static double masterVolume();

    // SDL_mixer when an audio device opens; the silent backend when SDL_AUDIODRIVER is "dummy",
    // or when no device can be opened (with a trace saying why).
    static std::shared_ptr<AudioDevice> openDefault();

    // The sound card (or headset) the game plays on went away: every open device stops sounding
    // and plays silently from then on, with a trace line; the game goes on.
    static void outputDeviceRemoved();
    // True once this device has lost its output.
    virtual bool outputLost() const { return false; }

protected:
    AudioDevice();
    // Called on every open device when the master volume changes.
    virtual void masterVolumeChanged() = 0;
    // Called on every open device when its output went away (nothing by default).
    virtual void outputRemoved() {}
};

}  // namespace gld
