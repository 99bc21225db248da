#pragma once
#include <span>

#include "game/compressedtexture/ByteStream.h"
#include "game/compressedtexture/EncodingOptions.h"
#include "game/compressedtexture/Header.h"
#include "platform/render/Bitmap.h"

namespace gld::atf {

// Writes a bitmap, or the six faces of a cube map, as a compressed-texture container: the ten-byte
// Header, then for each face every mip level from the full size down, each a 3-byte big-endian
// length and a JPEG-XR payload (JxrCodec). The format follows the bitmap's transparency, what the
// bitmap was made as, never its pixels: a transparent bitmap is written with alpha (RGBA88888),
// even when every pixel happens to be opaque, an opaque one without (RGB888).
//
// Level m is the level before it reduced to half its width and height with the options' mip
// quality (width ÷ 2^m by height ÷ 2^m). The reduced levels are made in work buffers of
// kWorkBufferSide² pixels, so a source with more than one level may be at most twice that on a
// side; one level alone has no such bound. Nothing is written to storage.
class Encoder {
public:
    // What a bitmap was made as: with an alpha channel (the default of our pictures) or without.
    enum class Transparency { Transparent, Opaque };
    static constexpr int kWorkBufferSide = 1024;

    // Writes the container at the output's position and returns the output, positioned after it.
    // Throws std::invalid_argument "input bitmapdata's dimensions must be power of two : WxH" for
    // a side that is not a power of two, and "input bitmapdata is too large for its mip levels :
    // WxH" for a source with more than one level and a side above twice kWorkBufferSide (the
    // output has then been moved ten bytes on), and the codec's errors.
    static ByteStream& encode(const Bitmap& bmp, const EncodingOptions& opts, ByteStream& output,
                              Transparency transparency = Transparency::Transparent);
    static ByteStream encode(const Bitmap& bmp, const EncodingOptions& opts = {},
                             Transparency transparency = Transparency::Transparent);

    // The same for six faces of one size and transparency; the first face sets the header. Throws
    // std::invalid_argument unless there are six faces of the first one's size.
    static ByteStream& encodeCubeMap(std::span<const Bitmap> bmps, const EncodingOptions& opts, ByteStream& output,
                                     Transparency transparency = Transparency::Transparent);
    static ByteStream encodeCubeMap(std::span<const Bitmap> bmps, const EncodingOptions& opts = {},
                                    Transparency transparency = Transparency::Transparent);

    // A level reduced to half its width and height (at least 1 pixel each way).
    static Bitmap halve(const Bitmap& level, const std::string& mipQuality);

private:
    static void encodeFace(const Bitmap& face, bool alpha, int count, const EncodingOptions& opts, ByteStream& output);
    static Header start(const Bitmap& bmp, bool cube, Transparency transparency, const EncodingOptions& opts,
                        ByteStream& output);
    static void finish(Header& header, std::size_t start, ByteStream& output);
};

}  // namespace gld::atf
