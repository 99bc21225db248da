#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace gld {

// Walks UTF-8 text one character at a time without trusting it. Typed names and data files may
// hold anything, so every step is bounds-checked and a bad byte never swallows its neighbours.
class Utf8Scanner {
public:
    struct Step {
        char32_t codePoint = 0;  // the character, or the lone byte's value when not valid
        std::size_t length = 0;  // bytes taken: 1 to 4, and 1 for a bad byte
        bool valid = false;
    };

    // The character that starts at `pos` (which must lie inside the text). A malformed, overlong
    // or truncated sequence, a surrogate or a code point past U+10FFFF gives its first byte alone,
    // not valid, so scanning goes on at the next byte.
    static Step next(std::string_view text, std::size_t pos);

    // True when the whole text is well-formed UTF-8.
    static bool isWellFormed(std::string_view text);
};

}  // namespace gld
