/*
 * Checks the word filter: which texts it refuses, how it masks them, and which list it works from.
 * loadList sets the list that instances made afterwards start with, and checkForBadWords then
 * either refuses a text or masks it. The loaded list outlives a test, so tests that load their own
 * file do it inside a block, where ScratchAssets redirects the asset root, and load the shipped
 * list again once the block has put the real root back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FlavourTestSupport.h"
#include "support/TraceCapture.h"
#include "game/flavour/BadWords.h"

using gld::BadWords;
using namespace flavourtest;
using namespace std::string_literals;

namespace {

TEST(BadWordsTest, ShippedListKeepsItsCountsAndForm) {
    BadWords::loadList();
    const BadWords filter;
    const auto& w = filter.words();
    ASSERT_EQ(w.size(), 371u);
    EXPECT_EQ(distinct(w), 340u);
    const std::vector<std::string> titles{"sir",          "hedge knight", "realm knight",
                                          "lord knight",  "seneschal",    "grand marshall",
                                          "grail knight", "lord",         "high lord"};
    // The order counts as well as the content, because entries are masked in list order. These
    // nine titles are also what a list file without usable entries falls back to.
    EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 9), titles);

    std::size_t blanks = 0, hyphens = 0;
    std::map<std::string, int> times;
    for (const auto& e : w) {
        EXPECT_TRUE(e.size() >= 3 && e.size() <= 14) << e;
        EXPECT_TRUE(allOf(e, [](char c) { return isLower(c) || c == ' ' || c == '-'; })) << e;
        // The comparison adds 1 for an entry with a blank, however many blanks it has.
        blanks += e.find(' ') != std::string::npos;
        hyphens += e.find('-') != std::string::npos;
        ++times[e];
    }
    EXPECT_EQ(blanks, 21u);
    EXPECT_EQ(hyphens, 5u);
    std::size_t twice = 0;
    for (const auto& [e, n] : times) {
        EXPECT_LE(n, 2) << e;
        twice += n == 2;
    }
    // With no entry present more than twice, 340 different entries and 31 repeats account for all
    // 371.
    EXPECT_EQ(twice, 31u);
}

// When an entry is found, refusing gives an empty string and masking gives the text in lower case
// with asterisks. When none is found, both give the text back unchanged, capitals included.
struct FilterCase {
    const char* what;
    std::string text;
    std::string refused;  // checkForBadWords(text, true)
    std::string masked;   // checkForBadWords(text, false)
};

TEST(BadWordsTest, CheckingTextsWithTheShippedList) {
    BadWords::loadList();
    const BadWords filter;
    // Texts holding a NUL need the s suffix, since a plain literal would be cut at the first NUL
    // when made into a string. The ill-formed UTF-8 cases show that lowering copies such bytes
    // through and still finds the word beside them.
    const FilterCase cases[] = {
        {"clean text keeps its capitals", "Percival of the North", "Percival of the North", "Percival of the North"},
        {"empty text", "", "", ""},
        {"title in any case", "SiR Bob", "", "*** bob"},
        {"embedded in a longer word", "DESIRE", "", "de***e"},
        {"each occurrence is three asterisks", "Sirsir", "", "******"},
        {"punctuation around a word", "Sir!", "", "***!"},
        {"punctuation inside a word hides it", "S.I.R. Bob", "S.I.R. Bob", "S.I.R. Bob"},
        {"entry across one blank", "Hedge Knight Percy", "", "*** percy"},
        {"two blanks do not make the entry", "Grand  Marshall", "Grand  Marshall", "Grand  Marshall"},
        {"an earlier entry takes the letters of a later one", "HIGH LORD Al", "", "high *** al"},
        {"masked text is lower case throughout", "Lord FLUFFINGTON", "", "*** fluffington"},
        {"accented capitals are lowered too", "ÉTIENNE Sir", "", "étienne ***"},
        {"Cyrillic capitals are lowered too", "ДМИТРИЙ SIR", "", "дмитрий ***"},
        {"Greek look-alikes are not the entry", "ΣΙΡ", "ΣΙΡ", "ΣΙΡ"},
        {"lone bad bytes pass through", "\xFF\xFESIR", "", "\xFF\xFE***"},
        {"truncated sequence at the end", "Ren\xC3", "Ren\xC3", "Ren\xC3"},
        {"overlong encoding of a slash", "\xC0\xAFSir", "", "\xC0\xAF***"},
        {"surrogate half", "\xED\xA0\x80Lord", "", "\xED\xA0\x80***"},
        {"continuation bytes alone", "\x80\x80\x80", "\x80\x80\x80", "\x80\x80\x80"},
        {"NUL splits a word", "s\0ir"s, "s\0ir"s, "s\0ir"s},
        {"NUL beside a word", "SIR\0X"s, "", "***\0x"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(filter.checkForBadWords(c.text, true), c.refused);
        EXPECT_EQ(filter.checkForBadWords(c.text, false), c.masked);
    }
}

// Unlike checkForBadWords, this call does not lower the text first, so a lower-case entry matches
// only lower-case letters.
TEST(BadWordsTest, ReplacingIsExactAndCaseSensitive) {
    BadWords::loadList();
    const BadWords filter;
    EXPECT_EQ(filter.replaceWithAsterisks("Sir sir SIR"), "Sir *** SIR");
    EXPECT_EQ(filter.replaceWithAsterisks(""), "");
}

// The text is 140,000 bytes long with 20,000 matches, and every one of them has to be masked.
TEST(BadWordsTest, LongTextIsMaskedThroughout) {
    BadWords::loadList();
    const BadWords filter;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "ab sir ";
    std::string expected;
    for (int i = 0; i < 20000; ++i) expected += "ab *** ";
    EXPECT_EQ(filter.checkForBadWords(text, false), expected);
}

// A small list of our own shows the order rules: entries are masked one after another in list
// order, each left to right without overlap.
TEST(BadWordsTest, EntriesAreMaskedInListOrderWithoutOverlap) {
    {
        ScratchAssets assets;
        assets.write("badwords.json", R"({"badWords": ["sir", "sirloin", "aaa", "lord knight", "lord"]})");
        // All five entries fit the rules for the list, so loading reports full success; one unfit
        // entry would make it false.
        ASSERT_TRUE(BadWords::loadList());
        const BadWords filter;
        const std::pair<const char*, const char*> cases[] = {
            {"Sirloin", "***loin"},  // "sir" goes first, so "sirloin" is never found
            {"aaaaa", "***aa"},      // left to right, no overlap
            {"aaaaaa", "******"},
            {"Lord Knight Lord", "*** ***"},  // the longer entry stands earlier in the list
        };
        for (const auto& [text, masked] : cases) EXPECT_EQ(filter.checkForBadWords(text, false), masked) << text;
    }
    // Has to stand outside the block: the scratch root is still in force until assets is
    // destroyed.
    BadWords::loadList();
}

// loadList returns false when anything at all was wrong with the file, even if some entries could
// be used. Usable entries are kept in their order, and the built-in titles step in when there are
// none.
TEST(BadWordsTest, BadListFilesTraceTheFileAndKeepWhatTheyCan) {
    {
        ScratchAssets assets;
        struct Case {
            const char* what;
            const char* text;  // nullptr: no file
            std::vector<std::string> words;
        };
        const std::vector<std::string> titles{"sir",          "hedge knight", "realm knight",
                                              "lord knight",  "seneschal",    "grand marshall",
                                              "grail knight", "lord",         "high lord"};
        // In the last case "Lord" fails for its capital, "ab" for having two letters and
        // "abcdefghijklmno" for having 15, one over the limit of 14. Dots, tabs, accented letters
        // and values that are not strings are left out as well.
        const Case cases[] = {
            {"missing", nullptr, titles},
            {"not JSON", R"({"badWords": ["sir", )", titles},
            {"not an object", R"(["sir"])", titles},
            {"no list", R"({"words": ["sir"]})", titles},
            {"binary noise", "\x89PNG\r\n\x1a\n\xff\xfe", titles},
            {"nothing usable", R"({"badWords": [1, null, "AB"]})", titles},
            {"unfit entries are left out",
             R"({"badWords": ["sir", "Lord", "s.i.r", "ab", "abcdefghijklmno", 5, null, )"
             R"("s\u00e9x", "tab\tx", "ok one", "fine-word"]})",
             {"sir", "ok one", "fine-word"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            assets.remove("badwords.json");
            if (c.text) assets.write("badwords.json", c.text);
            // Made anew for each case, so a trace from an earlier one cannot satisfy the check.
            TraceCapture trace;
            EXPECT_FALSE(BadWords::loadList());
            EXPECT_TRUE(trace.any("badwords.json"));
            // A new instance is needed here, because one made earlier would still hold its old
            // list.
            EXPECT_EQ(BadWords().words(), c.words);
        }
    }
    BadWords::loadList();
}

TEST(BadWordsTest, AnInstanceKeepsTheListItWasMadeWith) {
    BadWords::loadList();
    const BadWords before;
    {
        ScratchAssets assets;
        assets.write("badwords.json", R"({"badWords": ["zzz"]})");
        BadWords::loadList();
        // Both refuse the text, but for different words: the new list knows just "zzz" and the
        // older instance still has "sir". The checks on "Sir" alone tell them apart.
        EXPECT_EQ(BadWords().checkForBadWords("Sir Zzz", true), "");
        EXPECT_EQ(before.checkForBadWords("Sir Zzz", true), "");
        EXPECT_EQ(BadWords().checkForBadWords("Sir", false), "Sir");
        EXPECT_EQ(before.checkForBadWords("Sir", false), "***");
    }
    BadWords::loadList();
}

}  // namespace
