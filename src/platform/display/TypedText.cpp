/*
 * Converts between UTF-8 and code points, and filters what a single-line field takes in. Both ways
 * in pass the bytes through Utf8::sanitize first, because the decoder they share does not check
 * for malformed sequences itself.
 */
#include "platform/display/TypedText.h"

#include "platform/text/Utf8.h"

namespace gld {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes well-formed UTF-8 (what Utf8::sanitize gives).
template <class F>
void eachCodePoint(std::string_view text, F&& f) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = Utf8::sequenceLength(text, i);
        // A length of zero would leave i where it is and the loop would never end.
        if (len == 0) break;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives its low bits and each further byte adds six: C3 A9 starts as 3 and
        // becomes 3 * 64 + 41 = 0xE9.
        char32_t cp = len == 1 ? lead : len == 2 ? (lead & 0x1Fu) : len == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        f(cp);
        i += len;
    }
}

}  // namespace

std::u32string TypedText::codePoints(std::string_view utf8) {
    std::u32string out;
    eachCodePoint(Utf8::sanitize(utf8), [&](char32_t c) { out.push_back(c); });
    return out;
}

std::string TypedText::toUtf8(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) Utf8::append(out, c);
    return out;
}

std::u32string TypedText::admitted(std::string_view input, const CharacterRestriction& restriction, std::size_t room) {
    std::u32string out;
    if (room == 0) return out;
    // The text layer reads a tab as a blank; typed into one line it is a control character.
    std::string noTabs(input);
    std::erase(noTabs, '\t');
    eachCodePoint(Utf8::sanitize(noTabs), [&](char32_t c) {
        // The decoder has no early exit, so once the room is used up the remaining characters are
        // decoded and dropped.
        if (out.size() >= room) return;
        // A U+FFFD that was really typed cannot be told from a malformed byte, so it goes too.
        if (c == kReplacement || c == U'\n' || c < 0x20 || c == 0x7F) return;
        if (!restriction.admits(c)) return;
        out.push_back(c);
    });
    return out;
}

}  // namespace gld
