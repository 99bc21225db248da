/*
 * Pins the nickname lists, the few texts they share, and the way getNickname chooses among them. A
 * known stat name selects its own list, while the flag selects the bizarre list whatever the stat
 * says. Draws are checked by replaying the same seed through Dice and comparing the next number
 * too. An unknown stat without the flag must give nothing, leave a trace and leave the generator
 * where it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FlavourTestSupport.h"
#include "support/TraceCapture.h"
#include "game/flavour/tomeOfNicknames.h"

using gld::FlavourList;
using gld::tomeOfNicknames;
using namespace flavourtest;

namespace {

// Both sides are gathered in sets, so a text that stands twice in a list counts once and the order
// of the arguments does not change the result.
std::size_t shared(const FlavourList& a, const FlavourList& b) {
    const std::set<std::string> sa(a.entries().begin(), a.entries().end());
    std::set<std::string> both;
    for (const auto& s : b.entries())
        if (sa.count(s)) both.insert(s);
    return both.size();
}

// The space after The keeps out words that merely begin with those letters.
bool beginsWithThe(const std::string& s) { return s.rfind("The ", 0) == 0; }

TEST(NicknamesTest, StatListsKeepTheirCountsAndForms) {
    struct Case {
        const FlavourList& list;
        std::size_t entries;
        std::size_t beginWithThe;
        // An upper limit only; the test does not ask that an entry reaches it.
        std::size_t maxWords;
    };
    const Case cases[] = {
        {tomeOfNicknames::strength(), 50, 21, 2},
        {tomeOfNicknames::agility(), 52, 21, 3},
        {tomeOfNicknames::wits(), 53, 26, 3},
        {tomeOfNicknames::vitality(), 39, 14, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.name());
        EXPECT_EQ(c.list.size(), c.entries);
        // Compared with the number of entries itself, so these four lists may hold no repeats,
        // unlike the bizarre one.
        EXPECT_EQ(distinct(c.list.entries()), c.entries);
        EXPECT_EQ(
            static_cast<std::size_t>(std::count_if(c.list.entries().begin(), c.list.entries().end(), beginsWithThe)),
            c.beginWithThe);
        for (const auto& s : c.list.entries()) {
            const auto w = words(s);
            EXPECT_LE(w.size(), c.maxWords) << s;
            // The test for an empty word comes first, so word[0] is read only when there is a
            // letter.
            for (const auto& word : w) EXPECT_TRUE(!word.empty() && isUpper(word[0])) << s;
        }
    }
}

TEST(NicknamesTest, BizarreListIsTheAndOneWordWithFourTextsTwice) {
    const FlavourList& bizarre = tomeOfNicknames::bizarre();
    EXPECT_EQ(bizarre.size(), 155u);
    EXPECT_EQ(distinct(bizarre.entries()), 151u);
    for (const auto& s : bizarre.entries()) {
        const auto w = words(s);
        // An ASSERT, because w[0] and w[1] are read below and need both words to be there.
        ASSERT_EQ(w.size(), 2u) << s;
        EXPECT_EQ(w[0], "The");
        EXPECT_TRUE(capitalisedWord(w[1])) << s;
    }
}

TEST(NicknamesTest, ListsShareOnlyTheirFewNicknames) {
    using N = tomeOfNicknames;
    // The ten checks cover each pair of the five lists, so a nickname added to one list that
    // already stands in another changes a count here.
    EXPECT_EQ(shared(N::agility(), N::wits()), 4u);
    EXPECT_EQ(shared(N::bizarre(), N::strength()), 4u);
    EXPECT_EQ(shared(N::bizarre(), N::agility()), 2u);
    EXPECT_EQ(shared(N::bizarre(), N::wits()), 2u);
    EXPECT_EQ(shared(N::bizarre(), N::vitality()), 0u);
    EXPECT_EQ(shared(N::strength(), N::agility()), 0u);
    EXPECT_EQ(shared(N::strength(), N::wits()), 0u);
    EXPECT_EQ(shared(N::strength(), N::vitality()), 0u);
    EXPECT_EQ(shared(N::agility(), N::vitality()), 0u);
    EXPECT_EQ(shared(N::wits(), N::vitality()), 0u);
}

// One draw from 0 to the end of the chosen list, so every entry, the first included, can come up.
TEST(NicknamesTest, StatOrFlagChoosesTheListAndOneDrawPicksTheEntry) {
    struct Case {
        const char* stat;
        bool bizarre;
        const FlavourList& list;
    };
    const Case cases[] = {
        {"strength", false, tomeOfNicknames::strength()}, {"agility", false, tomeOfNicknames::agility()},
        {"wits", false, tomeOfNicknames::wits()},         {"vitality", false, tomeOfNicknames::vitality()},
        {"strength", true, tomeOfNicknames::bizarre()},   {"wits", true, tomeOfNicknames::bizarre()},
        {"Strength", true, tomeOfNicknames::bizarre()},   {"", true, tomeOfNicknames::bizarre()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stat) + (c.bizarre ? " bizarre" : ""));
        bool sawFirst = false;
        // 2000 seeds over at most 155 entries leave little chance that the first entry is missed
        // in a correct draw.
        for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
            Dice dice(seed);
            const std::string& expected = c.list.entries()[static_cast<std::size_t>(dice(0, c.list.lastIndex()))];
            const int after = dice(0, 1 << 30);
            reseed(seed);
            const auto got = tomeOfNicknames::getNickname(c.stat, c.bizarre);
            ASSERT_TRUE(got.has_value());
            ASSERT_EQ(*got, expected) << "seed " << seed;
            ASSERT_EQ(gld::snippets::randomBetween(0, 1 << 30), after) << "seed " << seed;
            sawFirst = sawFirst || *got == c.list.entries().front();
        }
        EXPECT_TRUE(sawFirst) << "the first entry can be drawn";
    }
}

TEST(NicknamesTest, UnknownStatWithoutTheFlagGivesNoNicknameAndDrawsNothing) {
    // Stat names must match exactly: a capital, a trailing space or a line break makes them
    // unknown.
    for (const char* stat : {"Strength", "luck", "", "strength ", "vitality\n"}) {
        SCOPED_TRACE(stat);
        reseed(9);
        // Records the first number after seed 9. The generator is then set back to 9, so getting
        // this same number after the call proves that the call drew nothing.
        const int expectedNext = gld::snippets::randomBetween(0, 1 << 30);
        reseed(9);
        TraceCapture trace;
        EXPECT_FALSE(tomeOfNicknames::getNickname(stat).has_value());
        EXPECT_TRUE(trace.any("no nicknames for the stat"));
        EXPECT_EQ(gld::snippets::randomBetween(0, 1 << 30), expectedNext);
    }
}

}  // namespace
