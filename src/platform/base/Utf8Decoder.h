#pragma once
#include <cstddef>
#include <string_view>

namespace gld {

// The one UTF-8 decoder: walks text one character at a time without trusting it. Typed names,
// data files, saves and scripts may hold anything, so every step is bounds-checked and a bad byte
// never swallows its neighbours.
class Utf8Decoder {
public:
    struct Step {
        char32_t codePoint = 0;  // the character, or the lone byte's value when not valid
        std::size_t length = 0;  // bytes taken: 1 to 4, and 1 for a bad byte
        // The bytes of the broken sequence as far as it goes (the lead and the continuation bytes
        // that follow it, all of them for an overlong form, a surrogate or a code point past
        // U+10FFFF): what a reader that shows one U+FFFD per broken sequence skips. Equal to
        // `length` when valid.
        std::size_t span = 0;
        bool valid = false;
    };

    // The character that starts at `pos`; nothing (length 0) at or past the end. A malformed,
    // overlong or truncated sequence, a surrogate or a code point past U+10FFFF gives its first
    // byte alone, not valid, so scanning goes on at the next byte.
    static Step next(std::string_view text, std::size_t pos);

    // True when the whole text is well-formed UTF-8.
    static bool isWellFormed(std::string_view text);
};

}  // namespace gld
