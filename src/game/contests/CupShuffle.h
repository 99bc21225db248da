#pragma once
#include <array>

namespace gld {

// When and how the magic cups move: 5 shuffles' worth of counter, a quarter spent at each tick, so
// the timer fires 20 times (4,000 ms after arrival, then after 220 ms per quarter left); ticks 1
// to 19 move the cups, tick 20 ends the shuffling.
class CupShuffle {
public:
    static constexpr double kStartCounter = 5;
    static constexpr double kPerTick = 0.25;
    static constexpr double kFirstTickMs = 4000;
    static constexpr double kGapMsPerUnit = 220;
    static constexpr double kMoveSecondsPerUnit = 0.2;
    static constexpr double kShortestMoveSeconds = 0.15;

    // How long a move takes with `left` on the counter (after the tick's quarter is spent).
    static double moveSeconds(double left);
    // The wait before the next tick with `left` on the counter.
    static double gapMs(double left);
    // A new order of three column (or row) positions by the utility shuffle, drawn from the rules'
    // chance: the middle one is taken first half the time.
    static std::array<double, 3> shuffle(const std::array<double, 3>& positions);
};

}  // namespace gld
