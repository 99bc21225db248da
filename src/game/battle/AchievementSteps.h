#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "game/tomes/Achievements.h"

namespace gld {

// Achievements earned by an amount reaching a step (a hit of 250 or more, a 25th turn).
class AchievementSteps {
public:
    struct Step {
        int at;
        Achievements::Entry entry;
    };
    template <std::size_t N>
    using Table = std::array<Step, N>;

    // Every entry whose step the amount has reached, in table order.
    template <std::size_t N>
    static std::vector<Achievements::Entry> reached(int amount, const Table<N>& steps) {
        std::vector<Achievements::Entry> out;
        for (const Step& s : steps)
            if (amount >= s.at) out.push_back(s.entry);
        return out;
    }
    // The entry of the step the amount stands on exactly.
    template <std::size_t N>
    static std::optional<Achievements::Entry> exactly(int amount, const Table<N>& steps) {
        for (const Step& s : steps)
            if (amount == s.at) return s.entry;
        return std::nullopt;
    }
};

}  // namespace gld
