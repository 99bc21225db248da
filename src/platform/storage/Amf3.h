#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// Action Message Format 3: our encoder and decoder of the game's stored values.
//
// The writer: undefined, null, Booleans; an Int inside the 29-bit signed range as an integer and
// outside it as a double; a Double always as a double; texts, repeated ones by reference (the
// empty text never); lists with their named part then their dense part; objects as dynamic
// objects (anonymous unless the value carries a class name) with their members in order; class
// instances as anonymous dynamic objects of their fields; byte arrays. A list, object, byte array
// or instance met again is written by reference.
//
// The reader accepts every marker of the format, sealed and dynamic traits and all three
// reference tables. It reads one value from the start and reports how many bytes it used; bytes
// after it are ignored. Dates read as their milliseconds (a Double), XML as its text, vectors as
// lists, dictionaries as objects keyed by the keys' text forms. Every byte is treated as
// hostile: reads past the end, bad reference indexes, references back into a value that is still
// being read (a cycle), nesting deeper than 256, lengths larger than the bytes left,
// externalizable objects and unknown markers give an error, never a crash.
class Amf3 {
public:
    static constexpr int kMaxDepth = 256;

    struct Decoded {
        std::optional<Value> value;  // set on success
        std::string error;           // what went wrong, with the byte offset
        std::size_t consumed = 0;    // bytes the value took (on success)
        explicit operator bool() const { return value.has_value(); }
        // The value, or undefined after a failure.
        const Value& operator*() const;
        const Value* operator->() const { return &**this; }
    };

    static Decoded decode(std::span<const std::uint8_t> bytes);

    // Encodes into `out`, replacing its contents but keeping its capacity (a save reuses one
    // buffer). Values nested deeper than kMaxDepth are written as null, with a trace line.
    static void encode(const Value& v, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> encode(const Value& v);
};

}  // namespace gld
