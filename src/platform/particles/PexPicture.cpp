/*
 * Turns the embedded picture text of an emitter document into a premultiplied Bitmap. Base64 text
 * becomes bytes, bytes that look compressed are inflated, and the PNG that results is checked by
 * its header, decoded through SDL_image, converted to ARGB and premultiplied pixel by pixel. Each
 * stage checks a size limit before it does its costly work, so the order of the checks matters as
 * much as the checks. Failure at a stage ends the whole chain with an empty optional.
 */
#include "platform/particles/PexPicture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/render/PixelConversion.h"
#include "platform/storage/Base64.h"

namespace gld {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void fail(std::string_view source, std::string_view why) {
    Trace::line("particles " + std::string(source) + ": embedded picture " + std::string(why));
}

bool isGzip(std::span<const std::uint8_t> b) { return b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b; }
// The two header bytes must name the deflate method, a window of at most 32 KB and a sum divisible
// by 31: 0x78 0x9c passes, as 0x789c is 30876 = 31 * 996. A PNG starts with 0x89, whose low half
// is 9, so it is never taken for zlib.
bool isZlib(std::span<const std::uint8_t> b) {
    return b.size() >= 2 && (b[0] & 0x0f) == 8 && (b[0] >> 4) <= 7 && ((b[0] << 8) | b[1]) % 31 == 0;
}

// Inflates gzip or zlib data (windowBits 15 + 32 detects which), at most kMaxInflatedBytes.
std::optional<std::vector<std::uint8_t>> inflateAll(std::span<const std::uint8_t> in, std::string_view source) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        fail(source, "cannot be inflated");
        return std::nullopt;
    }
    // Frees the inflate state on every return below. It is declared after inflateInit2 has
    // succeeded, so it never ends a stream that was not set up.
    struct End {
        z_stream* z;
        ~End() { inflateEnd(z); }
    } end{&zs};
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    for (;;) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            fail(source, "is damaged (its compressed data does not inflate)");
            return std::nullopt;
        }
        const std::size_t got = sizeof chunk - zs.avail_out;
        // Tested before the chunk is appended, so the output never grows past the limit and a tiny
        // input that expands enormously costs at most one extra chunk of work.
        if (out.size() + got > PexPicture::kMaxInflatedBytes) {
            fail(source,
                 "is refused: it inflates to more than " + std::to_string(PexPicture::kMaxInflatedBytes) + " bytes");
            return std::nullopt;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_STREAM_END) break;
        // Z_STREAM_END is the only successful way out; a round that uses up the input and yields
        // nothing means the end of the stream is missing.
        if (got == 0 && zs.avail_in == 0) {
            fail(source, "is cut short");
            return std::nullopt;
        }
    }
    return out;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes, std::string_view source) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum). This makes the fixed offsets below readable: type at 12, width at 16, height at
    // 20.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        fail(source, "is not a PNG picture");
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian32(bytes.data() + 16);
    const std::uint32_t h = bigEndian32(bytes.data() + 20);
    // The size comes from the header, before SDL_image allocates pixels, so a small file cannot
    // claim a huge picture. At the limit, 2048 x 2048 pixels of 4 bytes take 16 MiB.
    if (w == 0 || h == 0 || w > PexPicture::kMaxSide || h > PexPicture::kMaxSide) {
        fail(source, "is refused: " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        fail(source, std::string("cannot be read: ") + SDL_GetError());
        return std::nullopt;
    }
    SurfacePtr decoded(IMG_LoadPNG_RW(rw));
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here, ahead of the null check, to
    // release it on failure too.
    SDL_RWclose(rw);
    if (!decoded) {
        fail(source, std::string("is damaged: ") + IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0 || static_cast<std::uint32_t>(argb->w) != w ||
        static_cast<std::uint32_t>(argb->h) != h) {
        fail(source, "cannot be converted");
        return std::nullopt;
    }
    Bitmap out(argb->w, argb->h);
    if (SDL_MUSTLOCK(argb.get())) SDL_LockSurface(argb.get());
    const auto* rows = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        // Rows are stepped by pitch, because a surface may pad them beyond width * 4 bytes.
        const unsigned char* row = rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch);
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, row + static_cast<std::size_t>(x) * 4, 4);
            // SDL delivers straight alpha while Bitmap holds premultiplied: 0x80FF0000 becomes
            // 0x80800000, since (255 * 128 + 127) / 255 is 128.
            dst[x] = premultiplyArgb(px);
        }
    }
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    return out;
}

}  // namespace

std::optional<Bitmap> PexPicture::decodeEmbedded(std::string_view base64, std::string_view sourceName) {
    if (base64.size() > kMaxTextBytes) {
        fail(sourceName, "is refused: its text is longer than " + std::to_string(kMaxTextBytes) + " bytes");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = Base64::decode(base64);
    if (bytes.empty()) {
        fail(sourceName, "is empty");
        return std::nullopt;
    }
    return decodeBytes(bytes, sourceName);
}

std::optional<Bitmap> PexPicture::decodeBytes(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    // Inflated bytes go straight to decodePng and not back through this test, so only one layer of
    // compression is opened.
    if (isGzip(bytes) || isZlib(bytes)) {
        auto inflated = inflateAll(bytes, sourceName);
        if (!inflated) return std::nullopt;
        return decodePng(*inflated, sourceName);
    }
    return decodePng(bytes, sourceName);
}

}  // namespace gld
