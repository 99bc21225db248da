#pragma once
#include <span>

#include "game/compressedtexture/ByteStream.h"
#include "game/compressedtexture/EncodingOptions.h"
#include "game/compressedtexture/Header.h"
#include "platform/render/Bitmap.h"

namespace gld::atf {

// Writes a bitmap, or the six faces of a cube map, as a compressed-texture container: the ten-byte
// Header, then for each face every mip level from the full size down, each a 3-byte big-endian
// length and a JPEG-XR payload (JxrCodec). A bitmap with any pixel less than opaque is written
// with alpha (format RGBA88888), otherwise without (RGB888).
//
// Level m is the level before it reduced to half its width and height with the options' mip
// quality (width ÷ 2^m by height ÷ 2^m). Each level is a bitmap of its own, so any power-of-two
// size can carry mip levels. Nothing is written to storage.
class Encoder {
public:
    // Writes the container at the output's position and returns the output, positioned after it.
    // Throws std::invalid_argument "input bitmapdata's dimensions must be power of two : WxH" for
    // a side that is not a power of two (the output has then been moved ten bytes on), and the
    // codec's errors.
    static ByteStream& encode(const Bitmap& bmp, const EncodingOptions& opts, ByteStream& output);
    static ByteStream encode(const Bitmap& bmp, const EncodingOptions& opts = {});

    // The same for six faces of one size; the first face sets the header (and whether there is
    // alpha). Throws std::invalid_argument unless there are six faces of the first one's size.
    static ByteStream& encodeCubeMap(std::span<const Bitmap> bmps, const EncodingOptions& opts, ByteStream& output);
    static ByteStream encodeCubeMap(std::span<const Bitmap> bmps, const EncodingOptions& opts = {});

    // A level reduced to half its width and height (at least 1 pixel each way).
    static Bitmap halve(const Bitmap& level, const std::string& mipQuality);

private:
    static void encodeFace(const Bitmap& face, bool alpha, int count, const EncodingOptions& opts, ByteStream& output);
    static Header start(const Bitmap& bmp, bool cube, const EncodingOptions& opts, ByteStream& output);
    static void finish(Header& header, std::size_t start, ByteStream& output);
};

}  // namespace gld::atf
