#include "platform/text/Utf8.h"

#include <cstdint>

namespace gld {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";


std::uint8_t byteAt(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

}  // namespace

std::string Utf8::sanitize(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const std::uint8_t b = byteAt(in, i);
        if (b < 0x80) {
            ++i;
            if (b == '\r') {
                if (i < in.size() && in[i] == '\n') ++i;
                out.push_back('\n');
            } else if (b == '\t') {
                out.push_back(' ');
            } else if (b == '\n' || (b >= 0x20 && b != 0x7F)) {
                out.push_back(static_cast<char>(b));
            }
            continue;
        }
        std::size_t need = 0;
        std::uint32_t cp = 0;
        std::uint32_t min = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1, cp = b & 0x1Fu, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2, cp = b & 0x0Fu, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3, cp = b & 0x07u, min = 0x10000;
        } else {
            out += kReplacement;  // a continuation byte on its own, or a lead byte that is never valid
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= need && i + j < in.size(); ++j) {
            const std::uint8_t c = byteAt(in, i + j);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (j <= need) {
            // Truncated: replace what was read and resume at the byte that broke the sequence.
            out += kReplacement;
            i += j;
            continue;
        }
        i += need + 1;
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
        } else if (cp >= 0x80 && cp < 0xA0) {
            // C1 controls draw nothing useful.
        } else {
            append(out, cp);
        }
    }
    return out;
}

std::size_t Utf8::sequenceLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const std::uint8_t b = byteAt(text, pos);
    std::size_t len = 1;
    if (b >= 0xF0) {
        len = 4;
    } else if (b >= 0xE0) {
        len = 3;
    } else if (b >= 0xC0) {
        len = 2;
    }
    if (pos + len > text.size()) return 1;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byteAt(text, pos + k) & 0xC0) != 0x80) return 1;
    }
    return len;
}

void Utf8::append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace gld
