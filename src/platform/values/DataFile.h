#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// The one bounded way to read a file: data files, manifests, drawn clips, pictures, sounds,
// scripts and stored records are all treated as hostile. The file is opened without blocking (a
// pipe planted under the name cannot stall the game), only a regular file is read, its size is
// checked before a byte is read, and at most one byte past the cap is ever read (a file that grew
// since it was measured is still refused).
class DataFile {
public:
    // The cap of the JSON data files under assets/data/.
    static constexpr std::uintmax_t kMaxJsonBytes = 1u << 20;

    enum class Problem {
        None,
        Missing,     // no such file
        NotAFile,    // a folder, a pipe, a device: nothing is read from it
        TooLarge,    // larger than the cap
        Unreadable,  // it exists but cannot be opened or read
    };

    struct Read {
        std::optional<std::string> text;  // the whole file when it could be read
        Problem problem = Problem::None;
        std::uintmax_t size = 0;  // the measured size (for TooLarge)
        std::string detail;       // the system's words for Unreadable

        explicit operator bool() const { return text.has_value(); }
        // "is missing", "is not a regular file", "is too large (N bytes)", "cannot be read (why)".
        std::string describe() const;
    };

    // How a file larger than the cap is taken.
    enum class Oversize { Refuse, KeepStart };

    // The whole file when it is a regular file of at most `maxBytes`. With KeepStart a larger file
    // gives its first `maxBytes` bytes and the problem TooLarge beside the text. Nothing is traced.
    static Read readBytes(const std::filesystem::path& path, std::uintmax_t maxBytes,
                          Oversize oversize = Oversize::Refuse);

    // The JSON document of the file, or nothing when it is missing, unreadable, larger than
    // `maxBytes` or not JSON. Every failure traces one line "<owner>: <path> <what went wrong>".
    static std::optional<Value> readJson(std::string_view owner, const std::filesystem::path& path,
                                         std::uintmax_t maxBytes = kMaxJsonBytes);
};

}  // namespace gld
