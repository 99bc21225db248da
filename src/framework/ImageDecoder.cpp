/*
 * Finds a picture's dimensions in its raw header bytes and lets the pixel decoder run only once
 * they are within the limits. decode asks headerSize first, so an unknown format or an oversized
 * picture is turned away before decodePicture is called. Each refusal leaves through fail, which
 * traces the source name and the reason, and the caller gets an empty optional.
 */
#include "framework/ImageDecoder.h"

#include <cstring>
#include <string>

#include "platform/base/Trace.h"
#include "platform/render/Png.h"

namespace gld {
namespace {

std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }
std::uint32_t le16(const std::uint8_t* p) { return (std::uint32_t{p[1]} << 8) | p[0]; }

void fail(std::string_view source, const std::string& why) {
    Trace::line("[Skellow] ImageDecoder: image " + std::string(source) + " " + why);
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> ImageDecoder::headerSize(std::span<const std::uint8_t> b) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes cover the signature, the first chunk's length, its type at 12, the width at 16
    // and the height at 20.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0)
        return std::pair{be32(b.data() + 16), be32(b.data() + 20)};
    if (b.size() >= 10 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0))
        return std::pair{le16(b.data() + 6), le16(b.data() + 8)};
    if (b.size() >= 4 && b[0] == 0xff && b[1] == 0xd8) {
        // Walk the markers up to the first start-of-frame.
        std::size_t i = 2;
        // Four bytes are needed for a marker and the length behind it.
        while (i + 4 <= b.size()) {
            if (b[i] != 0xff) return std::nullopt;
            const std::uint8_t m = b[i + 1];
            // A marker may be preceded by extra 0xff fill bytes, so one byte is skipped and the
            // next is tried.
            if (m == 0xff) {
                ++i;
                continue;
            }
            // These markers stand alone with no length field, so reading one would misplace the
            // walk.
            if (m == 0xd8 || (m >= 0xd0 && m <= 0xd7) || m == 0x01) {
                i += 2;
                continue;
            }
            const std::uint32_t len = be16(b.data() + i + 2);
            if (len < 2) return std::nullopt;
            // 0xc4, 0xc8 and 0xcc lie within the range but do not start a frame.
            const bool sof = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
            if (sof) {
                if (i + 9 > b.size()) return std::nullopt;
                // The height comes before the width: ff c0 00 11 08 01 00 02 00 gives 512 x 256.
                return std::pair{be16(b.data() + i + 7), be16(b.data() + i + 5)};
            }
            // len counts its own two bytes but not the marker's two.
            i += 2 + len;
        }
    }
    return std::nullopt;
}

std::optional<Bitmap> ImageDecoder::decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    const auto size = headerSize(bytes);
    if (!size) {
        fail(source, "is not a PNG, JPEG or GIF picture");
        return std::nullopt;
    }
    const auto [w, h] = *size;
    // The product is taken in 64 bits so it cannot wrap. 4096 x 4096 is exactly kMaxPixels and
    // passes, while 8192 x 8192 fails although each side is allowed.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || std::uint64_t{w} * h > kMaxPixels) {
        fail(source, "refused: a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        return std::nullopt;
    }
    std::string problem;
    std::optional<Bitmap> out = decodePicture(bytes, kMaxSide, problem);
    if (!out) fail(source, problem);
    return out;
}

}  // namespace gld
