/*
 * Checks the table of numbered facts: the form of its texts, how a random fact is drawn, and what
 * numbers outside the table give. Numbers start at 1, and the random test replays the same seed by
 * hand to learn which fact to expect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "FlavourTestSupport.h"
#include "support/TraceCapture.h"
#include "game/core/snippets.h"
#include "game/flavour/tomeOfFascinatingFacts.h"

using gld::tomeOfFascinatingFacts;
using namespace flavourtest;

namespace {

using F = tomeOfFascinatingFacts;

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so "’" counts as one
// and not three.
std::size_t chars(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(FactsTest, EveryNumberHasAFactOfTheRightForm) {
    ASSERT_EQ(F::facts().size(), 143u);
    // Two pairs of equal facts, 13 with 21 and 106 with 107, bring 143 entries down to 141
    // different ones.
    EXPECT_EQ(distinct(F::facts().entries()), 141u);
    for (int n = 1; n <= F::totalFacts; ++n) {
        SCOPED_TRACE(n);
        const std::string& f = F::fact(n);
        EXPECT_GE(chars(f), 36u);
        EXPECT_LE(chars(f), 552u);
        EXPECT_EQ(f.find('\n'), std::string::npos);
        EXPECT_NE(std::string(".!?").find(f.back()), std::string::npos) << f;
        if (isLower(f[0])) {
            EXPECT_TRUE(f.rfind("that ", 0) == 0 || f.rfind("the ", 0) == 0) << f;
        }
    }
    EXPECT_EQ(F::fact(13), F::fact(21));
    EXPECT_EQ(F::fact(106), F::fact(107));
    EXPECT_NE(F::fact(13), F::fact(106));

    const auto anyHolds = [](std::string_view what) {
        for (const auto& f : F::facts().entries())
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(anyHolds("’"));
    EXPECT_TRUE(anyHolds("–"));
}

TEST(FactsTest, RandomFactIsTheFactOfOneDrawFromOneTo143AsWritten) {
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        Dice dice(seed);
        const int n = dice(1, 143);
        // The draw that follows the fact's own. Meeting it again after getRandomFact shows that
        // the call used up exactly one draw.
        const int after = dice(0, 1 << 30);
        reseed(seed);
        ASSERT_EQ(F::getRandomFact(), F::fact(n)) << "seed " << seed;
        ASSERT_EQ(gld::snippets::randomBetween(0, 1 << 30), after);
    }
}

TEST(FactsTest, NumberOutsideTheTableReadsTheNearestEnd) {
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {144, 143}, {INT_MAX, 143}};
    for (const auto& [asked, read] : cases) {
        SCOPED_TRACE(asked);
        // A new capture for each number, so every out-of-range request must leave a trace of its
        // own.
        TraceCapture trace;
        EXPECT_EQ(F::fact(asked), F::fact(read));
        EXPECT_FALSE(trace.lines.empty());
    }
}

}  // namespace
