#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/compressedtexture/Header.h"
#include "platform/render/Bitmap.h"

namespace gld::atf {

// Reads compressed-texture containers back: the header and the payloads of every face and level.
// The bytes are treated as hostile: lengths are checked against what is there.
class Decoder {
public:
    struct Container {
        Header header;
        // faces × levels payloads, face by face, each level from the full size down.
        std::vector<std::vector<std::uint8_t>> payloads;
    };
    // Throws std::runtime_error for a bad header or payload lengths that run past the end.
    static Container read(std::span<const std::uint8_t> bytes);
    // The full-size level of the first face, decoded; nothing (traced) when it cannot be read.
    static std::optional<Bitmap> decodeFirstLevel(std::span<const std::uint8_t> bytes);
};

}  // namespace gld::atf
