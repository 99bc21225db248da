#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Bitmap.h"

namespace gld {

// Writes a premultiplied bitmap as a PNG with straight alpha (as PNG files hold it), making the
// parent folders. False, with a trace line naming the file, when it cannot be written.
bool savePng(const Bitmap& bitmap, const std::filesystem::path& path);

// Reads a PNG into a premultiplied bitmap. The file is treated as hostile: anything that is not a
// whole, sane PNG (wrong signature, absurd dimensions, truncated or corrupt data, over 64 MiB or
// 64 M pixels) gives nothing and a trace line naming it.
std::optional<Bitmap> loadPng(const std::filesystem::path& path);

// Decodes picture bytes held in memory (any kind SDL_image reads) into a premultiplied bitmap. The
// caller checks the size the file's header announces first; nothing comes back when the bytes do
// not decode or the picture is over `maxSide` on a side, and `problem` then says why ("is damaged:
// ...", "cannot be converted").
std::optional<Bitmap> decodePicture(std::span<const std::uint8_t> bytes, std::uint32_t maxSide, std::string& problem);

}  // namespace gld
