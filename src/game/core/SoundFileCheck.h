#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// The asset check of the sounds: every id has its file in the sounds folder, found as the sound
// manager finds it (SoundManager::soundFile), and that file's format reads (an Ogg Vorbis stream
// or a PCM WAV with a length); every file there belongs to an id (or is the generator's stamps).
class SoundFileCheck {
public:
    static constexpr std::string_view kStampsFile = "sounds.sum";

    // One line per problem, "sounds: <file>: <what>", in id order then file order; empty when
    // everything is there.
    static std::vector<std::string> run(const std::filesystem::path& folder, std::span<const std::string_view> ids);
};

}  // namespace gld
