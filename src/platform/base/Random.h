#pragma once
#include <cstdint>

namespace gld {

// The game's one seedable source of chance. Rules draw from Random::rules(); subsystems that must
// not shift the rules' draws (particles, cosmetic jitter) take a stream of their own with
// Random::derived(salt), which depends only on the seed and the salt.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t nextU64();
    // Uniform real in [0, 1).
    double nextDouble();
    // Uniform integer in [lo, hi], both inclusive; lo > hi are swapped.
    std::int64_t between(std::int64_t lo, std::int64_t hi);

    static Random& rules();
    static void seedAll(std::uint64_t seed);
    static std::uint64_t seed();
    static Random derived(std::uint64_t salt);

private:
    std::uint64_t s_[4]{};
};

}  // namespace gld
