#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "game/contests/CupShuffle.h"
#include "platform/base/Random.h"

namespace gld {
namespace {

TEST(CupShuffle, TheTimerFiresTwentyTimesWithMovesAndGapsShrinkingToTheirFloor) {
    double left = CupShuffle::kStartCounter;
    double at = CupShuffle::kFirstTickMs;  // tick 1
    int ticks = 0, moves = 0;
    std::vector<double> seconds;
    while (true) {
        ++ticks;
        left -= CupShuffle::kPerTick;
        if (left == 0) break;
        ++moves;
        seconds.push_back(CupShuffle::moveSeconds(left));
        at += CupShuffle::gapMs(left);
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(moves, 19);
    EXPECT_NEAR(seconds.front(), 0.95, 1e-12);
    EXPECT_NEAR(seconds[1], 0.90, 1e-12);
    // The floor holds from 0.75 on the counter: the last three moves.
    for (std::size_t i = 16; i < 19; ++i) EXPECT_NEAR(seconds[i], 0.15, 1e-12) << i;
    EXPECT_NEAR(seconds[15], 0.2, 1e-12);
    EXPECT_NEAR(CupShuffle::gapMs(4.75), 1045, 1e-9);
    EXPECT_NEAR(CupShuffle::gapMs(0.25), 55, 1e-9);
    // Tick 20 comes 10.45 s after tick 1, 14.45 s after arrival.
    EXPECT_NEAR(at, 14450, 1e-6);
}

TEST(CupShuffle, TheShuffleKeepsThePositionsAndFavoursTheMiddleFirst) {
    Random::seedAll(7);
    const std::array<double, 3> start{150, 400, 650};
    std::map<std::array<double, 3>, int> seen;
    constexpr int kRuns = 16000;
    for (int i = 0; i < kRuns; ++i) {
        auto order = CupShuffle::shuffle(start);
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, start);
        ++seen[order];
    }
    ASSERT_EQ(seen.size(), 6u);
    // (b, a, c) and (b, c, a) a quarter each; the other four an eighth each.
    for (const auto& [order, n] : seen) {
        const double share = static_cast<double>(n) / kRuns;
        const double expected = order[0] == 400 ? 0.25 : 0.125;
        EXPECT_NEAR(share, expected, 0.02) << order[0] << "," << order[1] << "," << order[2];
    }
}

}  // namespace
}  // namespace gld
