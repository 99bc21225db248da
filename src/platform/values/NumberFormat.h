#pragma once
#include <cstdint>
#include <string>

namespace gld {

// Shortest text that reads back as the same double ("0.1", "1e+21", "NaN", "Infinity").
std::string formatNumber(double d);

// The game's integer stores: a number stored into an int field is truncated towards zero and
// wrapped to 32 bits (NaN and infinities give 0). toUint32 wraps the same way into 0..2^32-1.
std::int32_t toInt32(double d);
std::uint32_t toUint32(double d);

}  // namespace gld
