#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/MixerClip.h"

namespace gld {

// Sounds that arrive as bytes rather than as files (an entry of a zip archive): SDL_mixer decodes
// them from memory (Mix_LoadWAV_RW over SDL_RWFromConstMem, whatever format its decoders read:
// WAV, Ogg Vorbis, MP3...) into the format of the mixer device that is open, as MixerAudioDevice
// decodes its files. The bytes are only read; each call makes a new clip of its own.
class MixerMemoryClip {
public:
    // Larger inputs are refused before the decoder sees them.
    static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

    // A clip the open mixer device plays, or null with the reason in `error` (optional): no mixer
    // device is open, the bytes are empty or too many, or no decoder reads them.
    static std::shared_ptr<const MixerClip> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace gld
