/*
 * Decodes one UTF-8 character per call and tests whole texts by repeating that step. The lead byte
 * sets how many continuation bytes must follow, and range checks on the finished code point refuse
 * overlong forms and surrogates. A bad sequence still has length 1, so a loop that adds length
 * keeps moving.
 */
#include "platform/base/Utf8Decoder.h"

#include <cstdint>

namespace gld {

Utf8Decoder::Step Utf8Decoder::next(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) return {lead, 1, 1, true};

    std::size_t need = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // C0 and C1 could only begin overlong forms, so the range starts at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, cp = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, cp = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, cp = lead & 0x07u, min = 0x10000;
    } else {
        return {lead, 1, 1, false};  // a continuation byte on its own, or a byte that never starts a character
    }
    std::size_t j = 1;
    for (; j <= need && pos + j < text.size(); ++j) {
        const std::uint8_t c = byte(pos + j);
        if ((c & 0xC0) != 0x80) break;
        // Each byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // j counts the lead and the continuation bytes found, so E2 82 at the end of the text has a
    // span of 2.
    if (j <= need) return {lead, 1, j, false};  // cut short by another byte or by the end
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {lead, 1, need + 1, false};
    return {cp, need + 1, need + 1, true};
}

bool Utf8Decoder::isWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Step s = next(text, i);
        if (!s.valid) return false;
        i += s.length;
    }
    return true;
}

}  // namespace gld
