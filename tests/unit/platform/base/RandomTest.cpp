/*
 * Checks the seeded generator: equal seeds repeat, ranges and doubles stay in bounds, and side
 * streams leave the rules stream alone. It also covers the queue of prepared draws, which is kept
 * apart from the generator's own state. Seeds are fixed, so even the statistical checks give the
 * same result on each run.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/base/Random.h"

namespace gld {
namespace {

TEST(Random, SameSeedSameDraws) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.nextU64();
        EXPECT_EQ(x, b.nextU64());
        // One differing draw is enough; two seeds may agree on a single value by chance.
        differs |= x != c.nextU64();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, BetweenIsInclusiveUniformAndAcceptsSwappedBounds) {
    Random r(3);
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 60000; ++i) seen[r.between(5, 0)]++;
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 5);
    // 60000 draws over 6 values average 10000 each with a standard deviation of about 91, so 600
    // is a wide margin that still catches a skewed end value.
    for (auto& [v, n] : seen) EXPECT_NEAR(n, 10000, 600) << v;
    EXPECT_EQ(r.between(4, 4), 4);
}

TEST(Random, DoublesStayInTheHalfOpenUnitInterval) {
    Random r(11);
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // About 100 of the 100000 draws should fall in each outer thousandth, so the extremes show
    // that the whole interval is reached.
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST(Random, DerivedStreamsDoNotShiftTheRulesStream) {
    Random::seedAll(42);
    const auto first = Random::rules().nextU64();
    Random::seedAll(42);
    Random particles = Random::derived(1);
    // Had these draws come from the rules stream, its next value would be the 51st and not the
    // first.
    for (int i = 0; i < 50; ++i) particles.nextU64();
    EXPECT_EQ(Random::rules().nextU64(), first);
    EXPECT_EQ(Random::derived(1).nextU64(), Random::derived(1).nextU64());
    EXPECT_NE(Random::derived(1).nextU64(), Random::derived(2).nextU64());
}

TEST(Random, LastingStreamsGoOnBetweenCallsAndStartAgainAtEverySeeding) {
    Random::seedAll(5);
    // The two initialisers run left to right, so a is the stream's first draw and b its second.
    const std::uint64_t a = Random::stream(9).nextU64(), b = Random::stream(9).nextU64();
    EXPECT_NE(a, b);
    // A derived stream starts afresh at each call, while stream(9) keeps its position; both begin
    // with the same value for one seed and number.
    EXPECT_EQ(a, Random::derived(9).nextU64());
    EXPECT_NE(Random::stream(10).nextU64(), a);
    Random::seedAll(5);  // the same seed again: the same run
    EXPECT_EQ(Random::stream(9).nextU64(), a);
    EXPECT_EQ(Random::stream(9).nextU64(), b);
    Random::seedAll(6);
    EXPECT_NE(Random::stream(9).nextU64(), a);
}

TEST(Random, QueuedDrawsApplyInOrderAndBoundedOnesWaitForTheirBounds) {
    Random r(5);
    r.queueDraw(7);
    r.queueDraw(1, 100, 42);
    r.queueDraw(-3);
    EXPECT_EQ(r.takeQueued(1, 9), 7);             // a plain entry fits any bounds
    EXPECT_EQ(r.takeQueued(1, 9), std::nullopt);  // the bounded one waits for 1..100
    // Swapped bounds do not match here, unlike in between. A refused entry stays at the front and
    // holds back the -3 behind it, so two remain.
    EXPECT_EQ(r.takeQueued(100, 1), std::nullopt);
    EXPECT_EQ(r.queuedDraws(), 2u);
    EXPECT_EQ(r.takeQueued(1, 100), 42);
    // The value is returned unchanged although -3 lies outside 0..0.
    EXPECT_EQ(r.takeQueued(0, 0), -3);
    EXPECT_EQ(r.takeQueued(1, 100), std::nullopt);

    // Queuing neither draws from the stream nor survives a clear; reseeding keeps it.
    Random a(9), b(9);
    a.queueDraw(1);
    a.reseed(9);
    EXPECT_EQ(a.queuedDraws(), 1u);
    a.clearQueuedDraws();
    EXPECT_EQ(a.takeQueued(1, 2), std::nullopt);
    EXPECT_EQ(a.nextU64(), b.nextU64());
}

}  // namespace
}  // namespace gld
