/*
 * Produces the game's pseudo-random numbers from one process-wide seed. splitmix spreads a seed
 * over four state words, and the integer and real draws come from nextU64 stepping those words.
 * The rules generator, derived generators and kept streams go back to the global seed, so seedAll
 * has to run before draws that are meant to repeat. Scripted draws wait in a queue beside the
 * state; between does not look at it, so a caller that honours them asks takeQueued first.
 */
#include "platform/base/Random.h"

#include <map>

namespace gld {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
std::uint64_t& globalSeed() {
    static std::uint64_t s = 1;
    return s;
}
// How many times seedAll has run.
std::uint64_t& seedings() {
    static std::uint64_t n = 0;
    return n;
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // x moves on with each call, so the four words differ even for seed 0, and the all-zero state,
    // which xoshiro could not leave, does not arise.
    for (auto& w : s_) w = splitmix(x);
}

// xoshiro256**
std::uint64_t Random::nextU64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// A double holds 53 significant bits, so the top 53 convert exactly and the largest result is 1 -
// 2^-53, not 1.
double Random::nextDouble() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

std::int64_t Random::between(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) {
        const auto t = lo;
        lo = hi;
        hi = t;
    }
    // Unsigned arithmetic wraps where the signed difference could overflow: -2..3 gives a span of
    // 6, and the full range wraps to 0.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(nextU64());  // the whole 64-bit range
    // Rejection sampling keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 6, UINT64_MAX % 6 is 3, so just the top four values are drawn again and the
    // rest share out evenly among the six remainders.
    std::uint64_t r;
    do {
        r = nextU64();
    } while (r >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + r % span);
}

void Random::queueDraw(std::int64_t value) { queued_.push_back({false, 0, 0, value}); }

void Random::queueDraw(std::int64_t lo, std::int64_t hi, std::int64_t value) {
    queued_.push_back({true, lo, hi, value});
}

void Random::handQueuedDrawsTo(Random& to) {
    // A deque may not insert a range of its own elements, and the clear below would then drop the
    // draws.
    if (&to == this) return;
    to.queued_.insert(to.queued_.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

std::optional<std::int64_t> Random::takeQueued(std::int64_t lo, std::int64_t hi) {
    if (queued_.empty()) return std::nullopt;
    const QueuedDraw& front = queued_.front();
    if (front.bounded && (front.lo != lo || front.hi != hi)) return std::nullopt;
    const std::int64_t v = front.value;
    queued_.pop_front();
    return v;
}

Random& Random::rules() {
    static Random r(1);
    return r;
}

void Random::seedAll(std::uint64_t seed) {
    globalSeed() = seed;
    ++seedings();
    rules().reseed(seed);
}

std::uint64_t Random::seed() { return globalSeed(); }

Random Random::derived(std::uint64_t salt) {
    std::uint64_t x = globalSeed() ^ (salt * 0xD1B54A32D192ED03ull);
    return Random(splitmix(x));
}

Random& Random::stream(std::uint64_t salt) {
    struct Kept {
        std::uint64_t seeding;
        Random random;
    };
    static std::map<std::uint64_t, Kept> kept;
    auto [it, made] = kept.try_emplace(salt, Kept{seedings(), derived(salt)});
    // Compares the count of seedings, not the seed, so setting the same seed again still restarts
    // the stream. Map nodes stay where they are, and the assignment works in place, so references
    // given out earlier see the new generator.
    if (!made && it->second.seeding != seedings()) it->second = Kept{seedings(), derived(salt)};
    return it->second.random;
}

}  // namespace gld
