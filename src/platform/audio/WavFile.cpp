/*
 * Reads WAV files by walking their chunks, noting the format and where the data lies, and checking
 * both only after the walk, so the two may come in either order. The public entry points all lead
 * to parseBytes(), and its decode flag decides whether samples are converted or only the format
 * and length are filled in.
 */
#include "platform/audio/WavFile.h"

#include <iterator>

#include "platform/values/DataFile.h"

namespace gld {
namespace {

// Bytes are widened to unsigned before shifting, since a high byte shifted by 24 as an int could
// reach the sign bit. Callers must make sure four bytes exist at `at`.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The char[5] parameter admits only four-character literals; their terminating zero is not
// compared.
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

std::optional<WavFile> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> b, std::string* error) {
    return parseBytes(b, error, true);
}

std::optional<WavFile> WavFile::parseBytes(std::span<const std::uint8_t> b, std::string* error, bool decode) {
    if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) return fail(error, "not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t dataAt = 0, dataSize = 0;
    bool haveData = false;

    // Chunks start after the 12-byte RIFF header. Its own size field is not consulted: the length
    // of the span is the limit.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot overflow a sum; body never exceeds
        // b.size() here because the loop condition covers the 8 header bytes.
        if (size > b.size() - body) return fail(error, "a chunk runs past the end of the file");
        if (tagIs(b, at, "fmt ")) {
            if (size < 16) return fail(error, "the format chunk is too short");
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            bits = le16(b, body + 14);
            if (format == kFormatExtensible) {
                if (size < 40) return fail(error, "the extensible format chunk is too short");
                format = le16(b, body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (tagIs(b, at, "data") && !haveData) {
            dataAt = body;
            dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even length; the pad byte may be missing at the very end.
        const std::size_t next = body + size + (size & 1u);
        // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26. Should the sum wrap
        // around, the position would not advance, and this ends the walk.
        if (next <= at) break;
        at = next;
    }

    if (!haveFormat) return fail(error, "no format chunk");
    if (!haveData) return fail(error, "no data chunk");
    if (format != kFormatPcm) return fail(error, "not integer PCM");
    if (channels < 1 || channels > 8) return fail(error, "unsupported channel count");
    if (rate < 1000 || rate > 384000) return fail(error, "unsupported sample rate");
    if (bits != 8 && bits != 16) return fail(error, "unsupported sample size (8 or 16 bits)");
    // Stereo at 16 bits must give 4. Together with the checks above this also makes blockAlign
    // nonzero, which the division below needs.
    if (blockAlign != channels * (bits / 8)) return fail(error, "block alignment does not match the format");

    WavFile w;
    w.channels_ = channels;
    w.sampleRate_ = static_cast<int>(rate);
    w.bitsPerSample_ = bits;
    // Rounds down, so a trailing partial frame is dropped: 10 data bytes at 4 per frame make 2
    // frames.
    const std::size_t frames = dataSize / blockAlign;
    w.frames_ = frames;
    if (!decode) return w;
    const std::size_t count = frames * channels;
    w.samples_.resize(count);
    if (bits == 16) {
        for (std::size_t i = 0; i < count; ++i) w.samples_[i] = static_cast<std::int16_t>(le16(b, dataAt + 2 * i));
    } else {
        // 8-bit samples are unsigned with silence at 128, so they are centred and scaled: 0
        // becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (std::size_t i = 0; i < count; ++i)
            w.samples_[i] = static_cast<std::int16_t>((static_cast<int>(b[dataAt + i]) - 128) * 256);
    }
    return w;
}

std::optional<WavFile> WavFile::read(const std::filesystem::path& file, std::string* error) {
    return readFile(file, error, true);
}

std::optional<WavFile> WavFile::readFormat(const std::filesystem::path& file, std::string* error) {
    return readFile(file, error, false);
}

std::optional<WavFile> WavFile::readFile(const std::filesystem::path& file, std::string* error, bool decode) {
    const DataFile::Read read = DataFile::readBytes(file, kMaxFileBytes);
    if (read.problem == DataFile::Problem::TooLarge) return fail(error, "is too large");
    if (!read) return fail(error, "cannot be read");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.text->data()),
                                              read.text->size());
    return parseBytes(bytes, error, decode);
}

}  // namespace gld
