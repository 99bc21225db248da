#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace gld {

// The game's text form of a number: the shortest digits that read back as the same double, in
// plain notation from 1e-7 up to 1e21 and in exponent form outside ("0.1", "100", "1e+21",
// "1.5e-7"), "NaN", "Infinity", "-Infinity"; -0 is "0".
std::string formatNumber(double d);

// The number with exactly `digits` decimals (0 to 100), an exact half rounded away from zero as
// the game's runtime does ("0.13" for 0.125); from 1e21 up it is formatNumber's text.
std::string formatFixed(double d, int digits);

// The game's reading of a text as a number: blanks around it are ignored, the empty text is 0,
// "0x1F" is hexadecimal, "Infinity" may carry a sign, decimal digits with an optional sign,
// point and exponent; anything else is NaN. Numbers too large for a double are infinite.
double parseNumber(std::string_view text);

// The game's rounding to a whole number: halves go up (-2.5 gives -2, -0.5 gives -0), NaN and
// infinities stay.
double roundHalfUp(double d);

// The game's integer stores: a number stored into an int field is truncated towards zero and
// wrapped to 32 bits (NaN and infinities give 0). toUint32 wraps the same way into 0..2^32-1.
std::int32_t toInt32(double d);
std::uint32_t toUint32(double d);

}  // namespace gld
