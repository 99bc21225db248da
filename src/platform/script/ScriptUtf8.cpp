#include "platform/script/ScriptUtf8.h"

#include <cstdint>

namespace gld {
namespace {

// Length of the well-formed sequence that starts at `i`, or 0 when it is malformed.
std::size_t sequenceAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const std::uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    return n;
}

}  // namespace

std::vector<std::string> ScriptUtf8::split(std::string_view text, bool* valid) {
    std::vector<std::string> out;
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            ok = false;
            n = 1;
        }
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    if (valid) *valid = ok;
    return out;
}

bool ScriptUtf8::isValid(std::string_view text) {
    bool ok = true;
    split(text, &ok);
    return ok;
}

}  // namespace gld
