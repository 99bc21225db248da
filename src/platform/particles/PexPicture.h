#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Bitmap.h"

namespace gld {

// The picture an emitter document embeds in <texture data="...">: Base64 text of a PNG, either
// gzip- or zlib-compressed (as Particle Designer writes it) or plain. Everything is hostile:
// the text, the inflated bytes and the picture are bounded before they are decoded, and a
// picture that fails any step gives nothing and one trace line naming its document.
class PexPicture {
public:
    static constexpr std::size_t kMaxTextBytes = 8u << 20;
    static constexpr std::size_t kMaxInflatedBytes = 16u << 20;
    static constexpr std::uint32_t kMaxSide = 2048;

    static std::optional<Bitmap> decodeEmbedded(std::string_view base64, std::string_view sourceName);
    // PNG bytes, compressed or not (as decodeEmbedded finds them after Base64).
    static std::optional<Bitmap> decodeBytes(std::span<const std::uint8_t> bytes, std::string_view sourceName);
};

}  // namespace gld
