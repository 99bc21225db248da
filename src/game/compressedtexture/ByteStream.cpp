/*
 * Implements the byte buffer that containers are written to and read from. Writing and reading
 * share one position, so a caller that has just written must set the position back before reading.
 * Writes grow the buffer through ensure(), and reads check the end first and throw.
 */
#include "game/compressedtexture/ByteStream.h"

#include <algorithm>
#include <stdexcept>

namespace gld::atf {

// Only ever grows the buffer, so overwriting bytes in the middle leaves everything behind them in
// place.
void ByteStream::ensure(std::size_t end) {
    if (end > bytes_.size()) bytes_.resize(end, 0);
}

void ByteStream::writeByte(std::uint8_t b) {
    ensure(position_ + 1);
    bytes_[position_++] = b;
}

void ByteStream::writeBytes(std::span<const std::uint8_t> data) {
    ensure(position_ + data.size());
    std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += data.size();
}

// Highest byte first: 0x012345 is written as 01, 23, 45.
void ByteStream::writeUInt24(std::uint32_t v) {
    writeByte(static_cast<std::uint8_t>((v >> 16) & 0xff));
    writeByte(static_cast<std::uint8_t>((v >> 8) & 0xff));
    writeByte(static_cast<std::uint8_t>(v & 0xff));
}

std::uint8_t ByteStream::readByte() {
    if (position_ >= bytes_.size()) throw std::out_of_range("end of the byte stream");
    return bytes_[position_++];
}

// Each byte is read in its own statement because the order matters and operands of | have no fixed
// order of evaluation. A stream that ends midway throws with the position already moved past the
// bytes read.
std::uint32_t ByteStream::readUInt24() {
    std::uint32_t v = static_cast<std::uint32_t>(readByte()) << 16;
    v |= static_cast<std::uint32_t>(readByte()) << 8;
    return v | readByte();
}

std::vector<std::uint8_t> ByteStream::readBytes(std::size_t n) {
    if (n > bytesAvailable()) throw std::out_of_range("end of the byte stream");
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + n));
    position_ += n;
    return out;
}

}  // namespace gld::atf
