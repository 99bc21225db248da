/*
 * Loads a JSON file in guarded steps: size, opening, then parsing. The first step that fails
 * traces its own message with the caller's tag and ends the read with an empty result.
 */
#include "game/tomes/TomeDataFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/Json.h"

namespace gld {

std::optional<Value> TomeDataFile::read(std::string_view relative, std::string_view who, std::uintmax_t maxBytes) {
    const std::filesystem::path path = assetPath(relative);
    const std::string tag = std::string(who) + ": ";
    // With an error code, file_size reports a missing file here instead of throwing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Trace::line(tag + "cannot read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    // Checked before any byte is read, so an oversized file is never held in memory. A file of
    // exactly maxBytes passes.
    if (size > maxBytes) {
        Trace::line(tag + path.string() + " is too large (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Trace::line(tag + "cannot open " + path.string());
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto parsed = parseJson(text, &error);
    if (!parsed) Trace::line(tag + path.string() + " is not valid JSON: " + error);
    return parsed;
}

}  // namespace gld
