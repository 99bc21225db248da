#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/compressedtexture/EncodingOptions.h"
#include "platform/render/Bitmap.h"

namespace gld::atf {

// JPEG-XR payloads through jxrlib. Each payload is a whole JPEG-XR file: an opaque picture as
// 24-bit BGR, one with alpha as 32-bit BGRA (straight alpha) with its alpha in a plane of its own,
// so the file itself says that it has alpha and any JPEG-XR decoder gives it back.
//
// Fault mended: writers of this container used to encode every level without alpha and then mark
// the alpha by overwriting one byte of the payload (byte 89, set to 15: the last byte of the
// pixel-format id in their encoder's layout, which turns "32-bit BGR" into "32-bit BGRA"). The
// file then claimed an alpha channel that its stream does not hold, and a real decoder refuses it
// or reads garbage. Here the encoder is asked for that format itself, alpha plane included, so the
// mark means what it says and the payload decodes.
class JxrCodec {
public:
    // False when the game was built without jxrlib: encode() then throws.
    static bool available();

    // Encodes the bitmap with the options' colour space, quantisation and flex bits. Throws
    // std::invalid_argument for an unknown colour space or an empty bitmap, std::runtime_error when
    // the encoder fails.
    static std::vector<std::uint8_t> encode(const Bitmap& bitmap, bool withAlpha, const EncodingOptions& opts);

    struct Decoded {
        Bitmap bitmap;  // premultiplied, as the game's bitmaps are
        bool hasAlpha = false;
        std::string pixelFormat;  // "24bppBGR", "32bppBGRA", …
    };
    // Decodes a payload this codec wrote. Nothing (and a trace line) when jxrlib refuses it.
    static std::optional<Decoded> decode(std::span<const std::uint8_t> payload);
};

}  // namespace gld::atf
