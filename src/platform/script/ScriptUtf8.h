#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Characters of UTF-8 text, for `type`, `.length` and `[i]` on strings.
class ScriptUtf8 {
public:
    // The text cut into characters (code points), each as its UTF-8 bytes. A malformed,
    // overlong or truncated sequence, a surrogate or a code point past U+10FFFF makes every
    // byte of it a character of its own and clears `valid` when given.
    static std::vector<std::string> split(std::string_view text, bool* valid = nullptr);
    static bool isValid(std::string_view text);
};

}  // namespace gld
