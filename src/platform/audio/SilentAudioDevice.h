#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ChannelTable.h"

namespace gld {

class Loop;

// The backend without sound: it decodes nothing but the length of each file (WAV or Ogg Vorbis,
// told apart by the file's extension) and simulates
// channels on the loop's virtual clock, so a play sounds for exactly its length times its
// repetitions and "playing" states are deterministic. Used when there is no audio device, in
// headless runs and in tests.
class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(int channels = kDefaultChannels);
    // Times plays on `loop`'s clock instead of the main loop's (the loop must outlive the device).
    SilentAudioDevice(Loop& loop, int channels);

    // A clip of a given length that no file stands behind (tests).
    static std::shared_ptr<const AudioClip> makeClip(double durationMs);

    std::string_view backendName() const override { return "silent"; }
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
    double playedMs(PlayHandle handle) const override;

    // What a listener would hear on a channel, for tests: whether it sounds, and its volume
    // (with the master volume applied) and pan.
    bool channelSounding(int channel) const;
    double channelVolume(int channel) const;
    double channelPan(int channel) const;
    int soundingChannels() const;
    // The handle of the latest play on a channel.
    PlayHandle channelHandle(int channel) const;
    std::int64_t playsStarted() const { return playsStarted_; }

protected:
    void masterVolumeChanged() override {}

private:
    double now() const;

    Loop* loop_;
    ChannelTable table_;
    std::vector<double> startedAtMs_;  // per channel: when its latest play began
    std::vector<double> endsAtMs_;     // per channel; a stopped channel ends at once
    std::int64_t playsStarted_ = 0;
};

}  // namespace gld
