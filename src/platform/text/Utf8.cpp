/*
 * Normalises and builds UTF-8 text. sanitize walks the input one decoded step at a time and
 * copies, replaces or drops what it finds, and sequenceLength lets callers step through text by
 * code point. Both leave the decoding to Utf8Decoder, while append does its own encoding.
 */
#include "platform/text/Utf8.h"

#include <cstdint>

#include "platform/base/Utf8Decoder.h"

namespace gld {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string Utf8::sanitize(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const Utf8Decoder::Step s = Utf8Decoder::next(in, i);
        if (!s.valid) {
            out += kReplacement;  // one for the whole broken sequence
            i += s.span;
            continue;
        }
        const char32_t c = s.codePoint;
        i += s.length;
        if (c == '\r') {
            // Swallows the second half of a pair, so "a\r\nb" gets one newline and not two.
            if (i < in.size() && in[i] == '\n') ++i;
            out.push_back('\n');
        } else if (c == '\t') {
            out.push_back(' ');
        } else if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
            out.push_back(static_cast<char>(c));
        } else if (c >= 0xA0) {
            // i has already moved past the sequence, so its bytes start s.length back; they are
            // valid and are copied unchanged.
            out.append(in.substr(i - s.length, s.length));
        }
        // Other C0 controls, DEL and the C1 controls draw nothing useful.
    }
    return out;
}

std::size_t Utf8::sequenceLength(std::string_view text, std::size_t pos) { return Utf8Decoder::next(text, pos).length; }

// Beyond ASCII, the lead byte holds the top bits and each byte after it six more: U+20AC becomes
// E2 82 AC.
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
