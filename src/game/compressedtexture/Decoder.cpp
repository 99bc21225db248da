/*
 * Parses a container by reading the header and then walking the length-prefixed payloads in the
 * order the encoder writes them. read() only splits the bytes and throws on bad lengths;
 * decodeFirstLevel() builds on it, hands the first payload to the codec and turns exceptions into
 * an empty result.
 */
#include "game/compressedtexture/Decoder.h"

#include <stdexcept>
#include <string>

#include "game/compressedtexture/AtfType.h"
#include "game/compressedtexture/JxrCodec.h"
#include "platform/base/Trace.h"

namespace gld::atf {

Decoder::Container Decoder::read(std::span<const std::uint8_t> bytes) {
    ByteStream in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    Container c;
    c.header.readExternal(in);
    // The header's length leaves out the container's first six bytes, hence the 6. The cast widens
    // it before the addition; bytes after the container are accepted.
    if (static_cast<std::size_t>(c.header.length) + 6 > bytes.size()) {
        throw std::runtime_error("ATF parsing error, the container says " + std::to_string(c.header.length + 6) +
                                 " bytes but holds " + std::to_string(bytes.size()));
    }
    const int faces = c.header.type == AtfType::CUBE_MAP ? 6 : 1;
    for (int f = 0; f < faces; ++f) {
        for (int level = 0; level < c.header.count; ++level) {
            // Tested here although the stream checks too: its std::out_of_range is not a
            // std::runtime_error, which callers of read() are told to expect.
            if (in.bytesAvailable() < 3) throw std::runtime_error("ATF parsing error, a level's length is cut short");
            const std::uint32_t n = in.readUInt24();
            if (n > in.bytesAvailable()) throw std::runtime_error("ATF parsing error, a payload runs past the end");
            c.payloads.push_back(in.readBytes(n));
        }
    }
    return c;
}

std::optional<Bitmap> Decoder::decodeFirstLevel(std::span<const std::uint8_t> bytes) {
    try {
        // The whole container is parsed first, so a broken length in a later level yields nothing
        // even when the first level is intact.
        Container c = read(bytes);
        if (c.payloads.empty()) return std::nullopt;
        auto decoded = JxrCodec::decode(c.payloads.front());
        if (!decoded) return std::nullopt;
        return std::move(decoded->bitmap);
    } catch (const std::exception& e) {
        Trace::line(std::string("compressed texture: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace gld::atf
