#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace gld {

// The format and length of an Ogg Vorbis file, read from its pages without decoding any sound:
// the channels and rate come from the Vorbis identification header of the first page, the length
// from the last granule position of that stream. Every page size is checked against the bytes at
// hand (the file is treated as hostile). Decoding is SDL_mixer's job.
class OggFile {
public:
    // Null when the bytes are not a readable Ogg Vorbis stream; `error` (optional) receives why.
    static std::optional<OggFile> parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Reads a file of at most kMaxFileBytes and parses it.
    static std::optional<OggFile> readFormat(const std::filesystem::path& file, std::string* error = nullptr);

    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::uint64_t frames() const { return frames_; }
    double durationMs() const { return sampleRate_ > 0 ? static_cast<double>(frames_) * 1000.0 / sampleRate_ : 0.0; }

private:
    OggFile() = default;

    int channels_ = 0;
    int sampleRate_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace gld
