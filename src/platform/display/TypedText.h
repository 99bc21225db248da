#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/display/CharacterRestriction.h"

namespace gld {

// Text on its way into an editable field, as characters (code points).
class TypedText {
public:
    // The characters of UTF-8 text, read as the text layer reads it (Utf8::sanitize): malformed
    // bytes become U+FFFD, line breaks stay, other control characters are dropped.
    static std::u32string codePoints(std::string_view utf8);
    static std::string toUtf8(std::u32string_view chars);

    // What typing or pasting `input` puts into a single-line field: malformed bytes, control
    // characters and line breaks are left out, then every character the restriction refuses, and
    // of the rest at most `room` characters from the start.
    static std::u32string admitted(std::string_view input, const CharacterRestriction& restriction, std::size_t room);
};

}  // namespace gld
