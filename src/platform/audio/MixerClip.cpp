/*
 * Releases a decoded chunk through SDL_mixer's own call, skipping null.
 */
#include "platform/audio/MixerClip.h"

#include <SDL_mixer.h>

namespace gld {

void MixerClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace gld
