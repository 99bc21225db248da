/*
 * Runs two different hashes over a text in one pass, eight bytes at a time and then the remaining
 * bytes, and returns both with the length. Words are read as little-endian whatever the machine,
 * so equal text gives equal digests on different machines.
 */
#include "platform/clips/TextDigest.h"

#include <bit>
#include <cstring>

namespace gld {
namespace {

constexpr std::uint64_t kMurmur = 0xc6a4a7935bd1e995ULL;
constexpr int kMurmurShift = 47;
constexpr std::uint64_t kMixA = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t kMixB = 0xff51afd7ed558ccdULL;

std::uint64_t word(const char* p) {
    std::uint64_t w = 0;
    // The copy lets p sit at an unaligned address.
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// MurmurHash3's 64-bit finaliser: every input bit reaches every output bit.
std::uint64_t avalanche(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

}  // namespace

TextDigest TextDigest::of(std::string_view text) {
    const std::uint64_t n = text.size();
    // First: MurmurHash64A. Second: a rotate-multiply chain with its own constants, finalised apart.
    std::uint64_t a = 0x5bd1e9955bd1e995ULL ^ (n * kMurmur);
    std::uint64_t b = 0x27d4eb2f165667c5ULL ^ n;
    const char* p = text.data();
    const std::size_t words = text.size() / 8;
    for (std::size_t i = 0; i < words; ++i, p += 8) {
        std::uint64_t k = word(p);
        // Must use k before the next lines scramble it, so that the second hash does not depend on
        // the first one's mixing.
        b = std::rotl(b ^ (k * kMixA), 29) * kMixB;
        k *= kMurmur;
        k ^= k >> kMurmurShift;
        k *= kMurmur;
        a ^= k;
        a *= kMurmur;
    }
    std::uint64_t tail = 0;
    const std::size_t rest = text.size() % 8;
    // Packs the last bytes in little-endian order, as word does: abc becomes 0x636261.
    for (std::size_t i = rest; i-- > 0;) tail = (tail << 8) | static_cast<unsigned char>(p[i]);
    if (rest) {
        a ^= tail;
        a *= kMurmur;
        b = std::rotl(b ^ ((tail + rest) * kMixA), 29) * kMixB;
    }
    a ^= a >> kMurmurShift;
    a *= kMurmur;
    a ^= a >> kMurmurShift;
    return {a, avalanche(b + n), n};
}

}  // namespace gld
