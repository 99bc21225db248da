#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace gld {

// What a sound file's header says, read without decoding a sample: an ".ogg" file as Ogg Vorbis
// (OggFile), anything else as WAV (WavFile).
class SoundFileFormat {
public:
    // The sound's length in ms, or nothing with the reason in `error` (optional) when the file is
    // missing, unreadable or not a sound of its kind.
    static std::optional<double> durationMs(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace gld
