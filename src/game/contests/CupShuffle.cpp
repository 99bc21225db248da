/*
 * Turns the counter that is left into move times and waits, both shrinking as it runs down, and
 * reorders three positions without keeping state.
 */
#include "game/contests/CupShuffle.h"

#include <algorithm>
#include <vector>

#include "game/core/snippets.h"

namespace gld {

// With 4.75 left a move takes 0.95 s; under 0.75 the floor holds.
double CupShuffle::moveSeconds(double left) { return std::max(kShortestMoveSeconds, kMoveSecondsPerUnit * left); }

double CupShuffle::gapMs(double left) { return kGapMsPerUnit * left; }

std::array<double, 3> CupShuffle::shuffle(const std::array<double, 3>& positions) {
    std::vector<double> in(positions.begin(), positions.end());
    const std::vector<double> out = snippets::shuffleArray(in);
    std::array<double, 3> result = positions;
    for (std::size_t i = 0; i < result.size() && i < out.size(); ++i) result[i] = out[i];
    return result;
}

}  // namespace gld
