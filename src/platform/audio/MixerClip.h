#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

namespace gld {

// A sound decoded by SDL_mixer into the open device's format, freed with Mix_FreeChunk when the
// last holder lets it go (SDL_mixer silences any channel still playing it). It remembers which
// open session decoded it, so a clip is never played on a device of another format.
class MixerClip : public AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    MixerClip(ChunkPtr chunk, double durationMs, std::uint64_t session)
        : AudioClip(durationMs), chunk_(std::move(chunk)), session_(session) {}

    Mix_Chunk* chunk() const { return chunk_.get(); }
    std::uint64_t session() const { return session_; }

private:
    ChunkPtr chunk_;
    std::uint64_t session_;
};

}  // namespace gld
