/*
 * Converts bytes to padded Base64 text and back. Encoding indexes the alphabet with 6-bit groups,
 * while decoding uses the reverse table built from that same alphabet at compile time. The decoder
 * is lenient: it skips characters outside the alphabet and returns what it could read, without
 * reporting an error.
 */
#include "platform/storage/Base64.h"

#include <array>

namespace gld {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNone = 0xFF;  // outside the alphabet ("=" included)

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> t{};
    for (auto& x : t) x = kNone;
    // Values stay below 64, so kNone can never be mistaken for one.
    for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
    return t;
}
constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> data) {
    const std::size_t n = data.size();
    // Rounds up to whole groups of four, so 1 byte gives 4 characters and 4 bytes give 8.
    // Prefilling with "=" means the tail code below writes only the data characters.
    std::string out((n + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3, o += 4) {
        const std::uint32_t v =
            static_cast<std::uint32_t>(data[i]) << 16 | static_cast<std::uint32_t>(data[i + 1]) << 8 | data[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[v >> 12 & 0x3F];
        o[2] = kAlphabet[v >> 6 & 0x3F];
        o[3] = kAlphabet[v & 0x3F];
    }
    // A single byte fills two characters: 77 gives the values 19 and 16, hence "TQ==".
    if (n - i == 1) {
        const std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[v >> 12 & 0x3F];
    } else if (n - i == 2) {
        const std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16 | static_cast<std::uint32_t>(data[i + 1])
                                                                                << 8;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[v >> 12 & 0x3F];
        o[2] = kAlphabet[v >> 6 & 0x3F];
    }
    return out;
}

std::vector<std::uint8_t> Base64::decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    const std::size_t n = text.size();
    std::size_t i = 0;
    // The next alphabet value, skipping everything else; false at the end of the text.
    auto next = [&](std::uint8_t& v) {
        while (i < n) {
            v = kDecode[static_cast<unsigned char>(text[i++])];
            if (v != kNone) return true;
        }
        return false;
    };
    // The same for the third and fourth places, where "=" ends the data.
    auto nextOrPad = [&](std::uint8_t& v) {
        while (i < n) {
            const char c = text[i++];
            if (c == '=') {
                i = n;  // nothing after it counts
                return false;
            }
            v = kDecode[static_cast<unsigned char>(c)];
            if (v != kNone) return true;
        }
        return false;
    };
    for (;;) {
        std::uint8_t a, b, c, d;
        // A lone character at the end holds only 6 bits, too few for a byte, and is dropped. An
        // "=" in these two places is skipped like other foreign characters.
        if (!next(a) || !next(b)) break;
        // The cast keeps the low 8 bits. "TWFu" has the values 19, 22, 5 and 46, which give 77, 97
        // and 110 in the three steps.
        out.push_back(static_cast<std::uint8_t>(a << 2 | b >> 4));
        if (!nextOrPad(c)) break;
        out.push_back(static_cast<std::uint8_t>((b & 0x0F) << 4 | c >> 2));
        if (!nextOrPad(d)) break;
        out.push_back(static_cast<std::uint8_t>((c & 0x03) << 6 | d));
    }
    return out;
}

}  // namespace gld
