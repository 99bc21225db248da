#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Whole-file reads and crash-safe whole-file writes. A write goes to "<file>.tmp" in the same
// folder, is flushed to the disk, renamed over the old file, and the folder is flushed, so a
// process killed at any moment leaves either the old file or the new one, never a mix. Whatever
// else lies at "<file>.tmp" (a folder, a pipe, a link, a hard-linked file) is left alone: the write
// then goes under a fresh unique name "<file>.tmp-XXXXXX" instead, so no node there stops or stalls
// a save.
class AtomicFile {
public:
    enum class Status { Ok, Missing, Failed };
    struct Read {
        Status status = Status::Missing;
        std::vector<std::uint8_t> bytes;
        std::string error;  // for Failed
    };

    // Reads a regular file of at most `maxBytes` (anything else is Failed).
    static Read read(const std::filesystem::path& file, std::size_t maxBytes);

    // Creates the folder if needed. False (with `error`) when any step fails; the old file is
    // then untouched and the temporary file removed.
    static bool write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);

    // Removes the file and flushes the folder. True when the file is gone (or was never there).
    static bool remove(const std::filesystem::path& file, std::string* error = nullptr);

    // Keeps a copy of a bad file's bytes beside it as "<file>.bad-<n>" (the first free n, or the
    // copy already holding the same bytes). The path of the copy, or nothing when it failed.
    static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                                          std::span<const std::uint8_t> bytes);

    // A record or file name that may reach the file system: 1 to 128 ASCII letters, digits and
    // underscores.
    static bool validName(std::string_view name);
};

}  // namespace gld
