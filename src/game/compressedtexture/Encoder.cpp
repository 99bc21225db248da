/*
 * Builds a container in three steps that share the output's position: start() skips room for the
 * header and checks the bitmap, encodeFace() appends the levels of one face, and finish() goes
 * back to write the header once the total length is known. Both public encoders run these steps in
 * that order, a cube map repeating the middle one for each face. An exception midway leaves the
 * output partly written, without its header.
 */
#include "game/compressedtexture/Encoder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/compressedtexture/AtfFormat.h"
#include "game/compressedtexture/AtfType.h"
#include "game/compressedtexture/JxrCodec.h"

namespace gld::atf {
namespace {

// A power of two has a single bit set, so n & (n - 1) clears it: 8 & 7 is 0, but 6 & 5 is 4. Zero
// and negative sides are refused by the first test.
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

std::string sides(const Bitmap& bmp) { return std::to_string(bmp.width) + "x" + std::to_string(bmp.height); }

}  // namespace

// The qualities "low" and "medium" take the top left pixel of each 2×2 block; any other string, an
// unknown one included, averages the block.
Bitmap Encoder::halve(const Bitmap& level, const std::string& mipQuality) {
    const int w = level.width > 1 ? level.width / 2 : 1;
    const int h = level.height > 1 ? level.height / 2 : 1;
    Bitmap out(w, h);
    const bool smooth = mipQuality != "low" && mipQuality != "medium";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!smooth) {
                out.set(x, y, level.at(2 * x, 2 * y));
                continue;
            }
            // Premultiplied channels average without dark fringes.
            std::uint32_t sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx;
                    const int sy = 2 * y + dy;
                    // A side of 1 pixel stays at 1, so its block reaches past the edge. Those
                    // samples are skipped and n counts the real ones: a 4×1 level averages two
                    // pixels for each result, not four.
                    if (sx >= level.width || sy >= level.height) continue;
                    const std::uint32_t p = level.at(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xffu;
                    ++n;
                }
            }
            std::uint32_t p = 0;
            // Adding n / 2 before dividing rounds to the nearest: 10, 11, 11 and 11 sum to 43, and
            // (43 + 2) / 4 gives 11 where plain division gives 10. The four bytes are treated
            // alike, so the channel order does not matter here.
            for (int c = 0; c < 4; ++c)
                p |= ((sum[c] + static_cast<std::uint32_t>(n) / 2) / static_cast<std::uint32_t>(n)) << (8 * c);
            out.set(x, y, p);
        }
    }
    return out;
}

// The returned header is still without its length, which finish() fills in.
Header Encoder::start(const Bitmap& bmp, bool cube, Transparency transparency, const EncodingOptions& opts,
                      ByteStream& output) {
    output.setPosition(output.position() + Header::LENGTH);
    if (!powerOfTwo(bmp.width) || !powerOfTwo(bmp.height))
        throw std::invalid_argument("input bitmapdata's dimensions must be power of two : " + sides(bmp));
    Header header;
    header.width = bmp.width;
    header.height = bmp.height;
    // The shorter side sets the number of levels: 8×4 gives log2(4) + 1 = 3, namely 8×4, 4×2 and
    // 2×1. The chain ends once the shorter side is 1, even if the longer one is not.
    header.count = opts.mipmap ? Header::log2(std::min(bmp.width, bmp.height)) + 1 : 1;
    // Level 1 is made in a work buffer: it has to fit there.
    constexpr int kLargest = 2 * kWorkBufferSide;
    // With a work buffer side of 1024 the limit is 2048, whose level 1 just fits.
    if (header.count > 1 && (bmp.width > kLargest || bmp.height > kLargest))
        throw std::invalid_argument("input bitmapdata is too large for its mip levels : " + sides(bmp));
    header.format = transparency == Transparency::Transparent ? AtfFormat::RGBA88888 : AtfFormat::RGB888;
    header.type = cube ? AtfType::CUBE_MAP : AtfType::NORMAL;
    return header;
}

void Encoder::encodeFace(const Bitmap& face, bool alpha, int count, const EncodingOptions& opts, ByteStream& output) {
    Bitmap level;
    for (int m = 0; m < count; ++m) {
        // Each level is made from the one before it. At m = 1 that is the face itself, since level
        // is still empty; this spares a copy of the full-size bitmap.
        if (m > 0) level = halve(m == 1 ? face : level, opts.mipQuality);
        const std::vector<std::uint8_t> payload = JxrCodec::encode(m == 0 ? face : level, alpha, opts);
        // The length prefix has 24 bits and writeUInt24 drops anything above them, so a larger
        // payload would be stored with a wrong length.
        if (payload.size() > 0xffffffu) throw std::length_error("a compressed level is larger than 16 MiB");
        output.writeUInt24(static_cast<std::uint32_t>(payload.size()));
        output.writeBytes(payload);
    }
}

// Expects the output to stand right after the last payload, and start to be the position before
// the header's room was skipped.
void Encoder::finish(Header& header, std::size_t start, ByteStream& output) {
    const std::size_t end = output.position();
    // The first six bytes are not counted: a container of 100 bytes stores 94, and Decoder::read
    // adds the 6 again.
    const std::size_t after = end - (start + 6);
    if (after > 0xffffffu) throw std::length_error("a compressed texture is larger than 16 MiB");
    header.length = static_cast<std::uint32_t>(after);
    output.setPosition(start);
    header.writeExternal(output);
    // Back to the end, so that the caller can append; left after the header, the next write would
    // overwrite the first payload.
    output.setPosition(end);
}

ByteStream& Encoder::encode(const Bitmap& bmp, const EncodingOptions& opts, ByteStream& output,
                            Transparency transparency) {
    // Taken before start() moves the position, because finish() needs the place where the header
    // goes.
    const std::size_t at = output.position();
    Header header = start(bmp, false, transparency, opts, output);
    // The alpha flag is read from the header's format, so the payloads cannot disagree with what
    // the header announces.
    encodeFace(bmp, header.format == AtfFormat::RGBA88888, header.count, opts, output);
    finish(header, at, output);
    return output;
}

ByteStream Encoder::encode(const Bitmap& bmp, const EncodingOptions& opts, Transparency transparency) {
    ByteStream out;
    encode(bmp, opts, out, transparency);
    return out;
}

ByteStream& Encoder::encodeCubeMap(std::span<const Bitmap> bmps, const EncodingOptions& opts, ByteStream& output,
                                   Transparency transparency) {
    // Checked before bmps[0] is used, and before start(), so a wrong set of faces leaves the
    // output's position unmoved.
    if (bmps.size() != 6) {
        throw std::invalid_argument("a cube map has six faces, not " + std::to_string(bmps.size()));
    }
    for (const Bitmap& f : bmps) {
        if (f.width != bmps[0].width || f.height != bmps[0].height) {
            throw std::invalid_argument("the faces of a cube map must all be " + std::to_string(bmps[0].width) + "x" +
                                        std::to_string(bmps[0].height));
        }
    }
    const std::size_t at = output.position();
    Header header = start(bmps[0], true, transparency, opts, output);
    // All faces use the first one's level count, as the reader expects the same number of levels
    // for every face.
    for (const Bitmap& face : bmps) encodeFace(face, header.format == AtfFormat::RGBA88888, header.count, opts, output);
    finish(header, at, output);
    return output;
}

ByteStream Encoder::encodeCubeMap(std::span<const Bitmap> bmps, const EncodingOptions& opts,
                                  Transparency transparency) {
    ByteStream out;
    encodeCubeMap(bmps, opts, out, transparency);
    return out;
}

}  // namespace gld::atf
