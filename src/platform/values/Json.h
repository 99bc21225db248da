#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// Reads one JSON text (RFC 8259; a leading UTF-8 byte-order mark and surrounding blanks are
// allowed). Objects keep their member order; a repeated member keeps its first place and takes
// the last value. Numbers without fraction or exponent that fit in 64 bits become Int, all others
// (and "-0") Double. Nesting deeper than 256 levels is refused. On failure returns nothing and,
// when `error` is given, stores "line L column C: what".
std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);

// The canonical compact form: no blanks; members in stored order (class instances in their field
// table's order); Int without a decimal point; Double in shortest round-trip form, integral
// doubles without a decimal point, NaN and the infinities as the strings "NaN", "Infinity" and
// "-Infinity"; undefined as null; display objects as {"class":...,"name":...}; byte arrays as
// lists of numbers; a list with named members as an object of its indexes then its names. A value
// met again inside itself, anything nested deeper than 512 levels and anything after the first
// four million values are written as null.
std::string toJson(const Value& v);

// Appends the JSON string literal of `s` (quotes and escapes) to `out`.
void appendJsonString(std::string& out, std::string_view s);

}  // namespace gld
