#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Base64 with the standard alphabet and "=" padding, on one line.
//
// The decoder is lenient and never fails: characters outside the alphabet (blanks, line breaks,
// "-" and "_", any other byte) are skipped wherever they stand; a "=" in the first or second
// place of a group is skipped too, while a "=" in the third or fourth place ends the data, and
// everything after it is ignored; a last group of two or three characters gives one or two
// bytes as if padded, a lone last character gives nothing, and left-over bits are dropped.
class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> data);
    static std::vector<std::uint8_t> decode(std::string_view text);
};

}  // namespace gld
