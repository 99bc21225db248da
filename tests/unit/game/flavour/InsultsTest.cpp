/*
 * Pins the contents of the insult, compliment and dream lists and the draws that pick from them.
 * The first tests hold the lists to fixed sizes, letter forms and line breaks. The later ones work
 * out the expected text with a Dice built from a seed, give the same seed to the shared generator
 * through reseed, and compare the pick with it. One further draw is then compared on both sides,
 * so a pick that uses too many or too few draws fails even when its text is right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlavourTestSupport.h"
#include "game/flavour/tomeOfInsults.h"

using gld::FlavourList;
using gld::tomeOfInsults;
using namespace flavourtest;

namespace {

using I = tomeOfInsults;

std::size_t count(const std::string& s, char c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); }

TEST(InsultsTest, ListsHoldTheirCounts) {
    struct Case {
        const FlavourList& list;
        std::size_t entries;
        // Entries less this number gives the repeats: triviaArray has 172 entries but 166 texts,
        // so six entries repeat a text found elsewhere in the list. Adding or removing an entry
        // means changing both numbers.
        std::size_t distinctTexts;
    };
    const Case cases[] = {
        {I::insultsA(), 67, 67},       {I::insultsB(), 52, 52},           {I::insultsC(), 68, 68},
        {I::insultsArray(), 124, 123}, {I::complimentsArray(), 204, 203}, {I::triviaArray(), 172, 166},
        {I::dreamPrefixes(), 13, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.name());
        EXPECT_EQ(c.list.size(), c.entries);
        EXPECT_EQ(distinct(c.list.entries()), c.distinctTexts);
    }
}

TEST(InsultsTest, InsultWordsKeepTheirForms) {
    for (const auto& a : I::insultsA().entries())
        EXPECT_TRUE(allOf(a, isLower) && a.size() >= 4 && a.size() <= 13) << a;

    std::size_t hyphenated = 0;
    for (const auto& b : I::insultsB().entries()) {
        EXPECT_TRUE(allOf(b, [](char c) { return isLower(c) || c == '-'; })) << b;
        EXPECT_LE(count(b, '-'), 1u) << b;
        // With at most one hyphen to a word, the sum of hyphens is also the number of hyphenated
        // words: 51 of the 52 entries, which leaves one without.
        hyphenated += count(b, '-');
    }
    EXPECT_EQ(hyphenated, 51u);

    std::size_t hyphenNouns = 0;
    std::size_t twoWordNouns = 0;
    for (const auto& c : I::insultsC().entries()) {
        EXPECT_TRUE(allOf(c, [](char ch) { return isLower(ch) || ch == '-' || ch == ' '; })) << c;
        // Adds 1 for a noun with a hyphen however many it holds, unlike the sum of hyphens above.
        hyphenNouns += c.find('-') != std::string::npos;
        twoWordNouns += words(c).size() == 2;
    }
    EXPECT_EQ(hyphenNouns, 24u);
    EXPECT_EQ(twoWordNouns, 1u);
}

TEST(InsultsTest, SpokenLinesKeepTheirLengthsEndingsAndLineBreaks) {
    struct Case {
        const FlavourList& list;
        std::size_t minChars;
        std::size_t maxChars;
        // Counts entries that hold a line break, not the breaks themselves; an entry with two
        // still adds 1.
        std::size_t withLineBreaks;
    };
    const Case cases[] = {{I::insultsArray(), 12, 126, 4}, {I::complimentsArray(), 11, 113, 2}};
    // Characters, not bytes: the compliments hold typographic quotation marks, dashes and ellipses.
    const auto chars = [](const std::string& s) {
        // In UTF-8 the second and later bytes of a character have 10 as their top two bits, so
        // only first bytes are counted. An opening quotation mark is E2 80 9C: E2 counts, 80 and
        // 9C do not, which makes one character.
        return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.name());
        std::size_t shortest = 1000, longest = 0, broken = 0;
        for (const auto& s : c.list.entries()) {
            shortest = std::min(shortest, chars(s));
            longest = std::max(longest, chars(s));
            broken += s.find('\n') != std::string::npos;
            EXPECT_LE(count(s, '\n'), 2u) << s;
            EXPECT_NE(s.back(), '\n');
        }
        EXPECT_EQ(shortest, c.minChars);
        EXPECT_EQ(longest, c.maxChars);
        EXPECT_EQ(broken, c.withLineBreaks);
    }
    for (const auto& s : I::insultsArray().entries())
        EXPECT_NE(std::string(".!?").find(s.back()), std::string::npos) << s;

    const auto holds = [](std::string_view what) {
        // Each call searches the whole list, so the opening and closing marks asked for below may
        // stand in different entries.
        const auto& e = I::complimentsArray().entries();
        return std::any_of(e.begin(), e.end(), [&](const std::string& s) { return s.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(holds("“") && holds("”"));
    EXPECT_TRUE(holds("—"));
    EXPECT_TRUE(holds("…"));
}

TEST(InsultsTest, DreamWordsAreLowerCaseWithoutPunctuation) {
    for (const auto& d : I::triviaArray().entries()) {
        EXPECT_TRUE(allOf(d, [](char c) { return isLower(c) || c == ' '; })) << d;
        // Spaces are allowed inside an entry, so the two ends are tested separately to rule out a
        // leading or trailing one.
        EXPECT_TRUE(isLower(d.front()) && isLower(d.back())) << d;
        EXPECT_LE(words(d).size(), 3u) << d;
    }
    for (const auto& p : I::dreamPrefixes().entries()) EXPECT_TRUE(allOf(p, isLower)) << p;
}

// Word A, word B, word C, then the 1-to-10 roll, then (4 or lower) the whole line.
TEST(InsultsTest, InsultDrawsThreeWordsThenChoosesWholeOrBuilt) {
    int whole = 0;
    constexpr int kSeeds = 5000;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Dice dice(seed);
        // All three words are drawn before the roll, even when a whole line then replaces them.
        // Both bounds can come up, so the upper one is the last index: 66 for 67 entries.
        const std::string a = I::insultsA().entries()[static_cast<std::size_t>(dice(0, 66))];
        const std::string b = I::insultsB().entries()[static_cast<std::size_t>(dice(0, 51))];
        const std::string c = I::insultsC().entries()[static_cast<std::size_t>(dice(0, 67))];
        const bool wholeLine = dice(1, 10) <= 4;
        // Only the chosen branch runs, so a built insult takes four draws and a whole line takes a
        // fifth for its index.
        const std::string expected = wholeLine ? I::insultsArray().entries()[static_cast<std::size_t>(dice(0, 123))]
                                               : "Thou " + a + ",\n" + b + " " + c + "!";
        // The wide range makes it very unlikely that two generators at different places give the
        // same number by chance.
        const int after = dice(0, 1 << 30);

        reseed(seed);
        const std::string got = I::getInsult();
        ASSERT_EQ(got, expected) << "seed " << seed;
        ASSERT_EQ(gld::snippets::randomBetween(0, 1 << 30), after) << "seed " << seed;
        whole += wholeLine;
        if (!wholeLine) {
            ASSERT_EQ(got.rfind("Thou ", 0), 0u);
            ASSERT_EQ(count(got, '\n'), 1u);
            // The count above has shown that a break exists, so find gives a real position here.
            ASSERT_EQ(got[got.find('\n') - 1], ',');
            ASSERT_EQ(got.back(), '!');
        }
    }
    // Rolls 1 to 4 out of 10 give 0.4; the tolerance lets between 1850 and 2150 of the 5000 seeds
    // choose a whole line.
    EXPECT_NEAR(static_cast<double>(whole) / kSeeds, 0.4, 0.03);
}

TEST(InsultsTest, OtherPicksAreOneDrawOverTheWholeList) {
    struct Case {
        const char* what;
        std::string (*pick)();
        const FlavourList& list;
    };
    const Case cases[] = {{"compliment", &I::getCompliment, I::complimentsArray()},
                          {"dream", &I::getDream, I::triviaArray()},
                          {"dream adjective", &I::getDreamPrefix, I::dreamPrefixes()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool sawFirst = false;
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Dice dice(seed);
            const std::string& expected = c.list.entries()[static_cast<std::size_t>(dice(0, c.list.lastIndex()))];
            const int after = dice(0, 1 << 30);
            reseed(seed);
            ASSERT_EQ(c.pick(), expected) << "seed " << seed;
            ASSERT_EQ(gld::snippets::randomBetween(0, 1 << 30), after);
            // Shows that the seeds tried do reach the first entry, so a pick that started at index
            // 1 could not pass.
            sawFirst = sawFirst || expected == c.list.entries().front();
        }
        EXPECT_TRUE(sawFirst);
    }
}

}  // namespace
