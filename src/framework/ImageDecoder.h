#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Bitmap.h"

namespace gld {

// Decodes PNG, JPEG and GIF bytes from memory into a premultiplied bitmap. The bytes are hostile:
// the dimensions are read from the file's own header and checked (at most kMaxSide a side and
// kMaxPixels in all) before anything is decoded; anything else gives nothing, with a trace line
// naming `source`.
class ImageDecoder {
public:
    static constexpr std::uint32_t kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{16} << 20;

    static std::optional<Bitmap> decode(std::span<const std::uint8_t> bytes, std::string_view source);
    // The width and height the header announces, or nothing for an unknown or broken header.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> headerSize(std::span<const std::uint8_t> bytes);
};

}  // namespace gld
