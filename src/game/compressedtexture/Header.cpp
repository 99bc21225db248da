/*
 * Turns a texture container's header into its ten bytes and back over a ByteStream. The sides
 * travel as exponents, so a side that is not a power of two shrinks to the one below: a width of
 * 300 is written as 8 and read back as 256.
 */
#include "game/compressedtexture/Header.h"

#include <stdexcept>
#include <string>

namespace gld::atf {

int Header::log2(std::int64_t n) {
    int k = 0;
    while (n > 1) {
        n >>= 1;
        ++k;
    }
    return k;
}

void Header::writeExternal(ByteStream& output) const {
    output.writeByte('A');
    output.writeByte('T');
    output.writeByte('F');
    output.writeUInt24(length);
    // Type 1 with format 2 gives 0x82; the masks keep either field from spilling into the other.
    output.writeByte(static_cast<std::uint8_t>(((type & 1) << 7) | (format & 0x7f)));
    output.writeByte(static_cast<std::uint8_t>(log2(width)));
    output.writeByte(static_cast<std::uint8_t>(log2(height)));
    output.writeByte(static_cast<std::uint8_t>(count));
}

void Header::readExternal(ByteStream& input) {
    if (input.bytesAvailable() < static_cast<std::size_t>(LENGTH)) {
        throw std::runtime_error("ATF parsing error, the header is cut short (" +
                                 std::to_string(input.bytesAvailable()) + " bytes)");
    }
    std::string magic;
    for (int i = 0; i < 3; ++i) magic += static_cast<char>(input.readByte());
    if (magic != "ATF") throw std::runtime_error("ATF parsing error, unknown format " + magic);
    length = input.readUInt24();
    const std::uint8_t tf = input.readByte();
    type = tf >> 7;
    format = tf & 0x7f;
    const int lw = input.readByte();
    const int lh = input.readByte();
    // Tested before the shifts below, since shifting a 64-bit value by 64 or more is undefined.
    // Length, type and format are already overwritten when this throws.
    if (lw > kMaxLog2 || lh > kMaxLog2) {
        throw std::runtime_error("ATF parsing error, a side of 2^" + std::to_string(lw > lh ? lw : lh) +
                                 " pixels is beyond any texture");
    }
    width = std::int64_t{1} << lw;
    height = std::int64_t{1} << lh;
    count = input.readByte();
}

}  // namespace gld::atf
