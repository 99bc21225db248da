#pragma once
#include <cstdint>

#include "game/compressedtexture/ByteStream.h"

namespace gld::atf {

// The ten-byte header of a compressed-texture container (numbers big-endian):
//   0  "ATF"                   3  length of everything after offset 6 (3 bytes)
//   6  type in bit 7, format in bits 0..6
//   7  log2 of the width       8  log2 of the height       9  mip levels per face
class Header {
public:
    static constexpr int LENGTH = 10;
    // The largest side a header may declare when read (2^24 pixels).
    static constexpr int kMaxLog2 = 24;

    int type = 0;
    int format = 0;
    int count = 0;
    std::uint32_t length = 0;
    std::int64_t width = 0;   // pixels, a power of two
    std::int64_t height = 0;  // pixels, a power of two

    // Writes the ten bytes at the stream's position.
    void writeExternal(ByteStream& output) const;
    // Reads ten bytes at the stream's position. Throws std::runtime_error "ATF parsing error, unknown
    // format " and the three bytes read when the magic is not "ATF", and a parsing error too when
    // the header is cut short or declares a side beyond 2^24.
    void readExternal(ByteStream& input);

    // floor(log2(n)) for n ≥ 1, 0 below.
    static int log2(std::int64_t n);
};

}  // namespace gld::atf
