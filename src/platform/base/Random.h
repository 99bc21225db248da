#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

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

    // Scripted draws, a test seam for the game's dice (snippets::randomBetween): queued results
    // stand in for the next draws, in queue order, without touching the stream. A plain entry is
    // the next result of a draw of any bounds; a bounded entry waits at the front of the queue
    // for the next draw with exactly those bounds, and draws of other bounds before it come from
    // the stream as usual. Reseeding leaves the queue alone.
    void queueDraw(std::int64_t value);
    void queueDraw(std::int64_t lo, std::int64_t hi, std::int64_t value);
    // The front entry when it applies to a draw of lo..hi, taken off the queue; else nothing.
    std::optional<std::int64_t> takeQueued(std::int64_t lo, std::int64_t hi);
    std::size_t queuedDraws() const { return queued_.size(); }
    void clearQueuedDraws() { queued_.clear(); }
    // Moves every queued draw to the back of `to`'s queue, in order; none stay here.
    void handQueuedDrawsTo(Random& to);

    static Random& rules();
    static void seedAll(std::uint64_t seed);
    static std::uint64_t seed();
    static Random derived(std::uint64_t salt);
    // A lasting stream for a salt: derived(salt) made on first use and made again after every
    // seedAll, so one seed gives one run of draws from it however often the seed is set. The
    // reference stays valid for the program's life.
    static Random& stream(std::uint64_t salt);

private:
    struct QueuedDraw {
        bool bounded;
        std::int64_t lo;
        std::int64_t hi;
        std::int64_t value;
    };
    std::uint64_t s_[4]{};
    std::deque<QueuedDraw> queued_;
};

}  // namespace gld
