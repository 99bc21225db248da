/*
 * Turns sound bytes held in memory into a clip for the open mixer device. The cheap checks come
 * first, then SDL_mixer decodes, and each failure leaves through refuse() with its reason.
 */
#include "platform/audio/MixerMemoryClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/MixerAudioDevice.h"

namespace gld {
namespace {

std::shared_ptr<const MixerClip> refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

}  // namespace

std::shared_ptr<const MixerClip> MixerMemoryClip::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    const std::uint64_t session = MixerAudioDevice::openSession();
    if (session == 0) return refuse(error, "no mixer device is open");
    if (bytes.empty()) return refuse(error, "there are no bytes to decode");
    if (bytes.size() > kMaxBytes) return refuse(error, "the sound is larger than the mixer takes from memory");
    // The size check above keeps the length at 64 MiB or less, so the cast to int loses nothing.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return refuse(error, std::string("the bytes cannot be read: ") + SDL_GetError());
    // The mixer closes the source itself (freesrc 1), whether it decodes or not.
    MixerClip::ChunkPtr chunk(Mix_LoadWAV_RW(source, 1));
    if (!chunk) return refuse(error, std::string("no decoder reads the sound: ") + Mix_GetError());
    // alen counts decoded bytes, so the duration is worked out from them and not from the size of
    // the input.
    const double durationMs = MixerAudioDevice::chunkDurationMs(chunk->alen);
    return std::make_shared<const MixerClip>(std::move(chunk), durationMs, session);
}

}  // namespace gld
