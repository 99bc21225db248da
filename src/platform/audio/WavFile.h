#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gld {

// A RIFF/WAVE file of 8- or 16-bit integer PCM, read with every size and offset checked against
// the bytes at hand (the file is treated as hostile). Samples are kept as 16-bit, interleaved.
class WavFile {
public:
    // Null when the bytes are not a readable WAV; `error` (optional) receives the reason.
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Reads and parses a file of at most kMaxFileBytes.
    static std::optional<WavFile> read(const std::filesystem::path& file, std::string* error = nullptr);
    // The same checks and the same format and length, without decoding the samples (samples()
    // is empty): for whoever needs only how long a sound lasts.
    static std::optional<WavFile> readFormat(const std::filesystem::path& file, std::string* error = nullptr);

    static constexpr std::uintmax_t kMaxFileBytes = 128u * 1024u * 1024u;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int bitsPerSample() const { return bitsPerSample_; }
    std::size_t frames() const { return frames_; }
    double durationMs() const { return sampleRate_ > 0 ? static_cast<double>(frames()) * 1000.0 / sampleRate_ : 0.0; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    WavFile() = default;
    static std::optional<WavFile> parseBytes(std::span<const std::uint8_t> bytes, std::string* error, bool decode);
    static std::optional<WavFile> readFile(const std::filesystem::path& file, std::string* error, bool decode);

    int channels_ = 0;
    int sampleRate_ = 0;
    int bitsPerSample_ = 0;
    std::size_t frames_ = 0;
    std::vector<std::int16_t> samples_;
};

}  // namespace gld
