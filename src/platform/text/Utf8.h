#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace gld {

// Text from anywhere (saves, data files, typed names) reaches the font engine only through
// here, so the engine always sees well-formed UTF-8 without NULs or stray control bytes.
class Utf8 {
public:
    // Well-formed UTF-8 of the given bytes: every malformed, truncated or overlong sequence,
    // surrogate and code point past U+10FFFF becomes U+FFFD; "\r\n" and "\r" become "\n", a tab
    // becomes a blank, and other control characters (NUL included) are dropped.
    static std::string sanitize(std::string_view bytes);

    // Byte length of the code point that starts at `pos` (1 at a byte that starts no well-formed
    // sequence, 0 at or past the end).
    static std::size_t sequenceLength(std::string_view text, std::size_t pos);

    // Appends the UTF-8 bytes of a code point (at most U+10FFFF; callers pass valid ones).
    static void append(std::string& out, char32_t codePoint);
};

}  // namespace gld
