/*
 * Plays decoded chunks through SDL_mixer and works out from counters whether a channel still
 * sounds. Opening starts SDL audio, then the mixer, and gives the device a session number that
 * load stamps on its clips. Play refuses a clip from another session, takes the first channel that
 * is not sounding and returns a handle with that channel's new generation; calls that take a
 * handle check it against the table before they touch the channel. The finished and mixed-byte
 * counters are process-wide and outlive a device, so play notes the first and clears the second
 * for each new play.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/audio/MixerClip.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Sizes the counter arrays. The channel count is clamped to it in open, which is why finishedCount
// can index without a check of its own.
constexpr int kMaxChannels = 256;

// Written by SDL_mixer's audio thread (and by halts on the game thread), read by the game thread.
std::array<std::atomic<std::uint64_t>, kMaxChannels> gFinished{};
// Bytes of sound each channel's latest play has handed to the mix; counted on the audio thread by
// an effect that SDL_mixer drops when the channel stops.
std::array<std::atomic<std::uint64_t>, kMaxChannels> gMixedBytes{};

bool gOpen = false;
// Raised by each successful open and not reset on close, so a clip decoded for an earlier device
// fails the session test in play. The first device gets 1, which leaves 0 to mean that none is
// open.
std::uint64_t gSession = 0;

void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels)
        gFinished[static_cast<std::size_t>(channel)].fetch_add(1, std::memory_order_acq_rel);
}

// Runs as a channel effect for each block of sound mixed; it only adds up the size and leaves the
// samples as they are.
void countMixedBytes(int channel, void* /*stream*/, int bytes, void* /*user*/) {
    if (channel >= 0 && channel < kMaxChannels && bytes > 0)
        gMixedBytes[static_cast<std::size_t>(channel)].fetch_add(static_cast<std::uint64_t>(bytes),
                                                                 std::memory_order_acq_rel);
}

std::uint64_t finishedCount(int channel) {
    return gFinished[static_cast<std::size_t>(channel)].load(std::memory_order_acquire);
}

}  // namespace

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::open(int channels) {
    if (gOpen) {
        Trace::line("audio: the mixer is already open");
        return nullptr;
    }
    channels = std::clamp(channels, 1, kMaxChannels);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Trace::line(std::string("audio: SDL audio does not start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Trace::line(std::string("audio: the mixer does not open: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, since SDL counts how often a subsystem was
        // started.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, outChannels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &outChannels) == 0 || frequency <= 0) frequency = kFrequency;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, the same as the fallback.
    const int bytesPerFrame = outChannels > 0 ? SDL_AUDIO_BITSIZE(format) / 8 * outChannels : 4;
    const int allocated = Mix_AllocateChannels(channels);
    if (allocated < channels) {
        Trace::line("audio: the mixer gave " + std::to_string(allocated) + " of " + std::to_string(channels) +
                    " channels");
        // The table must not offer channels the mixer did not allocate: if it gave 20 of 32, the
        // device works with 20.
        channels = std::max(allocated, 1);
    }
    Mix_ChannelFinished(&onChannelFinished);
    gOpen = true;
    ++gSession;
    auto device = std::make_shared<MixerAudioDevice>(Passkey{}, channels, frequency, bytesPerFrame, gSession);
    // Brings in a master volume that was set before this device opened.
    for (int c = 0; c < channels; ++c) device->applyVolume(c);
    return device;
}

MixerAudioDevice::MixerAudioDevice(Passkey, int channels, int frequency, int bytesPerFrame, std::uint64_t session)
    : table_(channels),
      finishedAtStart_(static_cast<std::size_t>(channels), 0),
      frequency_(frequency),
      bytesPerFrame_(std::max(bytesPerFrame, 1)),
      session_(session) {}

MixerAudioDevice::~MixerAudioDevice() {
    // The halt comes while the callback is still set, so these endings are counted too; the mixer
    // then closes before the SDL subsystem it runs on.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

std::shared_ptr<const AudioClip> MixerAudioDevice::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Trace::line("audio: sound file " + file.string() + " is missing");
        return nullptr;
    }
    MixerClip::ChunkPtr chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) {
        Trace::line("audio: sound file " + file.string() + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    // Read before the chunk is moved into the clip, as the order in which arguments are evaluated
    // is not fixed. SDL_mixer has converted the samples to the output format by now, so the open
    // device's format gives the right length.
    const double durationMs = chunkDurationMs(chunk->alen);
    return std::make_shared<const MixerClip>(std::move(chunk), durationMs, session_);
}

std::uint64_t MixerAudioDevice::openSession() { return gOpen ? gSession : 0; }

double MixerAudioDevice::chunkDurationMs(std::uint32_t bytes) {
    int frequency = 0, outChannels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &outChannels) == 0 || frequency <= 0 || outChannels <= 0) return 0;
    const double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * outChannels);
    // At 44,100 Hz in 16-bit stereo, 176,400 bytes make 44,100 frames and so 1,000 ms.
    return bytesPerFrame > 0 ? bytes / bytesPerFrame * 1000.0 / frequency : 0;
}

void MixerAudioDevice::outputRemoved() {
    if (lost_) return;
    // Set before the halt, so that from here on sounding answers false and play returns an invalid
    // handle.
    lost_ = true;
    Trace::line("audio: the sound device went away; the game goes on without sound");
    Mix_HaltChannel(-1);
}

bool MixerAudioDevice::sounding(int channel) const {
    // Generation 0 marks a channel this device has not played on yet.
    if (lost_ || !table_.inRange(channel) || table_.generation(channel) == 0) return false;
    // A chunk freed while it played stops its channel without a finished report, hence Mix_Playing.
    return finishedCount(channel) == finishedAtStart_[static_cast<std::size_t>(channel)] && Mix_Playing(channel) != 0;
}

PlayHandle MixerAudioDevice::play(const AudioClip& clip, int repetitions) {
    const auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (!mixerClip || mixerClip->session() != session_ || !mixerClip->chunk()) {
        Trace::once("audio: a sound not loaded by this mixer was asked to play");
        return {};
    }
    if (lost_) return {};
    for (int c = 0; c < table_.size(); ++c) {
        if (sounding(c)) continue;
        // Taken before the play begins, so a sound that ends at once still moves the counter past
        // this value and is seen as over.
        const std::uint64_t before = finishedCount(c);
        const PlayHandle h = table_.start(c);
        applyVolume(c);
        applyPan(c);
        // SDL_mixer counts the repeats after the first run: 3 repetitions give 2 loops, and 0 or a
        // negative number gives 0 loops, which is one run.
        const int loops = std::max(repetitions, 1) - 1;
        // The count starts with the play; a count left from a play that never started goes first.
        Mix_UnregisterEffect(c, &countMixedBytes);
        gMixedBytes[static_cast<std::size_t>(c)].store(0, std::memory_order_release);
        Mix_RegisterEffect(c, &countMixedBytes, nullptr, nullptr);
        if (Mix_PlayChannel(c, mixerClip->chunk(), loops) < 0) {
            Trace::once(std::string("audio: a channel does not play: ") + Mix_GetError());
            return {};
        }
        finishedAtStart_[static_cast<std::size_t>(c)] = before;
        return h;
    }
    return {};
}

bool MixerAudioDevice::isPlaying(PlayHandle handle) const { return table_.current(handle) && sounding(handle.channel); }

void MixerAudioDevice::stop(PlayHandle handle) {
    // The second test keeps a play that has already ended from being halted again.
    if (table_.current(handle) && sounding(handle.channel)) Mix_HaltChannel(handle.channel);
}

void MixerAudioDevice::stopAll() { Mix_HaltChannel(-1); }

void MixerAudioDevice::setVolume(PlayHandle handle, double volume) {
    if (!table_.current(handle)) return;
    table_.setVolume(handle.channel, volume);
    applyVolume(handle.channel);
}

void MixerAudioDevice::setPan(PlayHandle handle, double pan) {
    if (!table_.current(handle)) return;
    table_.setPan(handle.channel, pan);
    applyPan(handle.channel);
}

double MixerAudioDevice::volume(PlayHandle handle) const {
    return table_.current(handle) ? table_.volume(handle.channel) : 0.0;
}

double MixerAudioDevice::pan(PlayHandle handle) const {
    return table_.current(handle) ? table_.pan(handle.channel) : 0.0;
}

double MixerAudioDevice::playedMs(PlayHandle handle) const {
    if (!isPlaying(handle)) return 0;
    const auto bytes = gMixedBytes[static_cast<std::size_t>(handle.channel)].load(std::memory_order_acquire);
    // The bytes of all repetitions add up, so a 500 ms sound halfway through its third run gives
    // 1,250.
    return static_cast<double>(bytes) / bytesPerFrame_ * 1000.0 / frequency_;
}

void MixerAudioDevice::masterVolumeChanged() {
    for (int c = 0; c < table_.size(); ++c) applyVolume(c);
}

void MixerAudioDevice::applyVolume(int channel) {
    const double v = table_.volume(channel) * masterVolume();
    // Channel and master volume multiply: 0.5 * 0.5 * 128 gives 32.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::applyPan(int channel) {
    // Equal at the centre; towards one side the other side fades out.
    const double p = table_.pan(channel);
    const auto level = [](double g) { return static_cast<Uint8>(std::lround(std::clamp(g, 0.0, 1.0) * 255)); };
    // A pan of 0.5 gives left 128 and right 255; a pan of -1 gives left 255 and right 0.
    const Uint8 left = level(p > 0 ? 1 - p : 1);
    const Uint8 right = level(p < 0 ? 1 + p : 1);
    Mix_SetPanning(channel, left, right);
}

}  // namespace gld
