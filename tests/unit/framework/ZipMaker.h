/*
 * Builds a real zip archive from name and body pairs by way of a temporary file, so tests get the
 * bytes without a stored fixture.
 */
#pragma once
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Makes a zip archive with libzip and hands back its bytes.
inline std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool compress = true) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gld-zip-" + std::to_string(::getpid()) + ".zip");
    std::filesystem::remove(file);
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, body] : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
        // entries must stay alive until then.
        zip_source_t* s = zip_source_buffer(z, body.data(), body.size(), 0);
        const zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (!compress) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    // The archive is written to disk here; read before this call, the file would not hold the
    // entries.
    zip_close(z);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}
