#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ChannelTable.h"

namespace gld {

// The SDL_mixer backend: the audio device opened at 22,050 Hz, stereo, with kDefaultChannels
// mixing channels. Every sound, music included, is a chunk played on a channel, so the master
// volume, the channel volumes and the pan reach all of them. Only one can be open at a time.
//
// SDL_mixer reports finished channels from its audio thread; that callback only bumps an atomic
// counter per channel, and the game thread compares counters, so nothing ever calls into game
// objects from the audio thread.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kFrequency = 44100;

    // Null, with a trace saying why, when SDL's audio or the mixer cannot start or another mixer
    // device is open.
    static std::shared_ptr<MixerAudioDevice> open(int channels = kDefaultChannels);
    ~MixerAudioDevice() override;

    std::string_view backendName() const override { return "sdl_mixer"; }
    int channelCount() const override { return table_.size(); }
    std::shared_ptr<const AudioClip> load(const std::filesystem::path& file) override;
    PlayHandle play(const AudioClip& clip, int repetitions) override;
    bool isPlaying(PlayHandle handle) const override;
    void stop(PlayHandle handle) override;
    void stopAll() override;
    void setVolume(PlayHandle handle, double volume) override;
    void setPan(PlayHandle handle, double pan) override;
    double volume(PlayHandle handle) const override;
    double pan(PlayHandle handle) const override;
    // Counted from the bytes of the play that SDL_mixer has mixed, on its own thread.
    double playedMs(PlayHandle handle) const override;

    // The session of the device that is open (a clip decoded for it carries it), 0 when none is.
    static std::uint64_t openSession();
    // How long `bytes` of samples in the open device's format last.
    static double chunkDurationMs(std::uint32_t bytes);

    // The frequency the device actually opened with.
    int frequency() const { return frequency_; }
    bool outputLost() const override { return lost_; }

protected:
    void masterVolumeChanged() override;
    // Halts every channel and plays nothing more: SDL keeps a device that went away open but
    // never finishes its channels, so without this they would count as sounding for ever.
    void outputRemoved() override;

private:
    struct Passkey {};

public:
    MixerAudioDevice(Passkey, int channels, int frequency, int bytesPerFrame, std::uint64_t session);

private:
    bool sounding(int channel) const;
    void applyVolume(int channel);
    void applyPan(int channel);

    ChannelTable table_;
    std::vector<std::uint64_t> finishedAtStart_;  // each channel's finished count when its play began
    int frequency_;
    int bytesPerFrame_;  // of the mix: sample size times output channels
    std::uint64_t session_;
    bool lost_ = false;
};

}  // namespace gld
