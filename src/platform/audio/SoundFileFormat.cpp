/*
 * Chooses the reader by extension alone, matching ".ogg" exactly, and returns the length it finds;
 * the reader itself fills in the error.
 */
#include "platform/audio/SoundFileFormat.h"

#include "platform/audio/OggFile.h"
#include "platform/audio/WavFile.h"

namespace gld {

std::optional<double> SoundFileFormat::durationMs(const std::filesystem::path& file, std::string* error) {
    if (file.extension() == ".ogg") {
        if (const auto ogg = OggFile::readFormat(file, error)) return ogg->durationMs();
        return std::nullopt;
    }
    if (const auto wav = WavFile::readFormat(file, error)) return wav->durationMs();
    return std::nullopt;
}

}  // namespace gld
