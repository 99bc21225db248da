#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gld {

// Two independent 64-bit hashes of a text plus its length: a key that stands for a long text
// (an SVG document) in a cache. Not for secrets; for telling texts apart it is collision-free in
// practice (two different mixes must agree at once, and the lengths too).
struct TextDigest {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t length = 0;

    static TextDigest of(std::string_view text);
    bool operator==(const TextDigest&) const = default;
};

}  // namespace gld
