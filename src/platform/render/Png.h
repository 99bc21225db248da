#pragma once
#include <filesystem>
#include <optional>

#include "platform/render/Bitmap.h"

namespace gld {

// Writes a premultiplied bitmap as a PNG with straight alpha (as PNG files hold it), making the
// parent folders. False, with a trace line naming the file, when it cannot be written.
bool savePng(const Bitmap& bitmap, const std::filesystem::path& path);

// Reads a PNG into a premultiplied bitmap. The file is treated as hostile: anything that is not a
// whole, sane PNG (wrong signature, absurd dimensions, truncated or corrupt data, over 64 MiB or
// 64 M pixels) gives nothing and a trace line naming it.
std::optional<Bitmap> loadPng(const std::filesystem::path& path);

}  // namespace gld
