/*
 * Moves pictures between premultiplied bitmaps in memory and PNG files with straight alpha, with
 * SDL surfaces as the middle step. Loading has two stages: loadPng reads a file of limited size
 * and checks the dimensions its first bytes announce, then decodePicture lets SDL_image decode the
 * bytes and copies the result row by row. Saving goes the other way through one ARGB surface.
 * savePng and loadPng trace their own failures, while decodePicture hands its reason back to the
 * caller.
 */
#include "platform/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/render/PixelConversion.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// At 4 bytes a pixel this bounds a decoded picture to 256 MiB. The side limit alone would not do
// that, since 65536 x 65536 is over 4 billion pixels.
constexpr std::uint64_t kMaxPixels = 64u << 20;
constexpr std::uint32_t kMaxSide = 1u << 16;

// Lets SurfacePtr free its surface on the early failure returns as well as at the normal end.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// PNG stores integers with the most significant byte first; shifting bytes gives the same result
// on any host and at any alignment. The bytes 00 00 03 20 give 800.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

void fail(const std::filesystem::path& path, const std::string& why) {
    Trace::line("png " + path.string() + ": " + why);
}

}  // namespace

bool savePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    if (bitmap.empty() ||
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) > bitmap.pixels.size()) {
        fail(path, "not written: the picture is empty or incomplete");
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        // The return value is also false when the folder already exists, so only ec tells a
        // failure.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            fail(path, "not written: cannot make its folder: " + ec.message());
            return false;
        }
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        fail(path, std::string("not written: ") + SDL_GetError());
        return false;
    }
    if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
    auto* rows = static_cast<unsigned char*>(surface->pixels);
    for (int y = 0; y < bitmap.height; ++y) {
        // The pitch is in bytes and may be larger than width * 4, so the row offset is added to a
        // byte pointer before the cast. The bitmap's own rows are packed without padding.
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::size_t>(y) *
                                                                static_cast<std::size_t>(surface->pitch));
        const std::uint32_t* src =
            bitmap.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width);
        for (int x = 0; x < bitmap.width; ++x) row[x] = unpremultiplyArgb(src[x]);
    }
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        fail(path, std::string("not written: ") + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<Bitmap> loadPng(const std::filesystem::path& path) {
    const DataFile::Read file = DataFile::readBytes(path, kMaxFileBytes);
    if (file.problem == DataFile::Problem::TooLarge) {
        fail(path, "refused: " + std::to_string(file.size) + " bytes is too large");
        return std::nullopt;
    }
    if (!file) {
        fail(path, "cannot be read" + (file.detail.empty() ? std::string() : ": " + file.detail));
        return std::nullopt;
    }
    const std::string& text = *file.text;
    const std::basic_string_view<unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // Signature, then the IHDR chunk with the dimensions, checked before anything is decoded.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) and a whole IHDR chunk: length (4), type (4), data (13) and
    // checksum (4). The size test comes first, so the comparisons and the reads at 16 and 20 stay
    // inside the data.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        fail(path, "is not a PNG file");
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian32(bytes.data() + 16);
    const std::uint32_t h = bigEndian32(bytes.data() + 20);
    // The product is taken in 64 bits: 65536 x 65536 passes both side tests and would wrap to 0 in
    // 32 bits.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || std::uint64_t{w} * h > kMaxPixels) {
        fail(path, "refused: a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        return std::nullopt;
    }

    std::string problem;
    std::optional<Bitmap> out = decodePicture(bytes, kMaxSide, problem);
    // The pixel limit was applied to the header's dimensions, and decodePicture checks only the
    // sides, so a result of another size is thrown away.
    if (out && (static_cast<std::uint32_t>(out->width) != w || static_cast<std::uint32_t>(out->height) != h)) {
        out.reset();
        problem = "cannot be converted";
    }
    if (!out) fail(path, problem);
    return out;
}

std::optional<Bitmap> decodePicture(std::span<const std::uint8_t> bytes, std::uint32_t maxSide, std::string& problem) {
    // SDL takes the length as an int, so a larger span could not be passed on whole.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        problem = "is refused: too many bytes";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        problem = std::string("cannot be read: ") + SDL_GetError();
        return std::nullopt;
    }
    // The 1 makes SDL_image close rw whether or not decoding succeeds, so it must not be closed
    // again here.
    SurfacePtr decoded(IMG_Load_RW(rw, 1));
    if (!decoded) {
        problem = std::string("is damaged: ") + IMG_GetError();
        return std::nullopt;
    }
    // Palette, grey and 24-bit pictures all become 32-bit ARGB, so the copy loop below has one
    // layout to handle.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0 || static_cast<std::uint32_t>(argb->w) > maxSide ||
        static_cast<std::uint32_t>(argb->h) > maxSide) {
        problem = "cannot be converted";
        return std::nullopt;
    }
    Bitmap out(argb->w, argb->h);
    if (SDL_MUSTLOCK(argb.get())) SDL_LockSurface(argb.get());
    const auto* rows = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::size_t>(y) *
                                                                            static_cast<std::size_t>(argb->pitch));
        std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        for (int x = 0; x < out.width; ++x) dst[x] = premultiplyArgb(row[x]);
    }
    if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
    return out;
}

}  // namespace gld
