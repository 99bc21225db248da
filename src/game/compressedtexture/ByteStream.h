#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gld::atf {

// A growable byte buffer with a position, as the compressed-texture writer builds its containers:
// writing at the position overwrites or extends (a position past the end fills the gap with
// zeros); reading past the end throws std::out_of_range.
class ByteStream {
public:
    ByteStream() = default;
    explicit ByteStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t position() const { return position_; }
    void setPosition(std::size_t p) { position_ = p; }
    std::size_t length() const { return bytes_.size(); }
    std::size_t bytesAvailable() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void writeByte(std::uint8_t b);
    void writeBytes(std::span<const std::uint8_t> data);
    // The low 24 bits, big-endian.
    void writeUInt24(std::uint32_t v);

    std::uint8_t readByte();
    std::uint32_t readUInt24();
    // `n` bytes from the position on.
    std::vector<std::uint8_t> readBytes(std::size_t n);

private:
    void ensure(std::size_t end);

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace gld::atf
