/*
 * Pins the name lists and the way random_name joins an optional title, a given name and an
 * optional surname. The list tests fix sizes, repeats and spelling; the draw tests replay the dice
 * from the same seed and compare both the name and the next draw. PlayerIntro controls whether the
 * player's record reports a running intro, because during the intro a name must come without its
 * title. The last test covers a record without a knight and no record at all, where the title must
 * stay.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FlavourTestSupport.h"
#include "support/FakeKnights.h"
#include "support/TraceCapture.h"
#include "game/flavour/tomeOfCharacterNames.h"
#include "game/tomes/tomeOfKnowledge.h"

using gld::FlavourList;
using gld::Knights;
using gld::tomeOfCharacterNames;
using gld::tomeOfKnowledge;
using gld::Value;
namespace testsupport = gld::testsupport;
using namespace flavourtest;

namespace {

using Names = tomeOfCharacterNames;

// Stands in for the player's record: answers introInProgress, and puts the old reader back after.
class PlayerIntro {
public:
    // The flag is copied into the reader, so it stays fixed for the life of the object. Other
    // fields answer 1, which gives a lookup of something else a value instead of nothing.
    explicit PlayerIntro(bool running)
        : installed_(testsupport::knightsAnswering([running](std::string_view field) -> std::optional<Value> {
              if (field == "introInProgress") return Value(running);
              return Value(1);
          })) {}
    // One object stands for one installed reader, so it cannot be copied. The tests keep it as a
    // local, which ties the reader to their scope.
    PlayerIntro(const PlayerIntro&) = delete;
    PlayerIntro& operator=(const PlayerIntro&) = delete;

private:
    // The destruction of this member puts the old reader back, so the class needs no destructor of
    // its own.
    testsupport::KnightsInstalled installed_;
};

// compare cuts the length down to what s has, so a text shorter than the prefix is unequal and
// nothing throws.
bool startsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

// The predicate is a std::function so that both lambdas and plain functions such as twoWords can
// be passed.
std::size_t countIf(const std::vector<std::string>& list, const std::function<bool(const std::string&)>& pred) {
    std::size_t n = 0;
    for (const auto& s : list) n += pred(s) ? 1 : 0;
    return n;
}

bool twoWords(const std::string& s) { return words(s).size() == 2; }

TEST(NamesTest, EveryListHoldsItsCountOfEntriesAndDistinctTexts) {
    struct Case {
        const FlavourList& list;
        std::size_t entries;
        // The gap to entries is the number of repeats, which are kept on purpose by this check:
        // euro_first_names has 181 entries and 161 texts, so 20 repeat. A repeated text comes up
        // more often in the draws.
        std::size_t distinctTexts;
    };
    const Case cases[] = {
        {Names::english_first_names(), 236, 227}, {Names::english_last_names(), 283, 280},
        {Names::french_first_names(), 219, 218},  {Names::french_last_names(), 86, 81},
        {Names::euro_first_names(), 181, 161},    {Names::euro_last_names(), 319, 302},
        {Names::rare_last_names(), 71, 69},       {Names::location_last_names(), 83, 83},
        {Names::horseNames(), 401, 383},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.name());
        EXPECT_EQ(c.list.size(), c.entries);
        EXPECT_EQ(distinct(c.list.entries()), c.distinctTexts);
        for (const auto& s : c.list.entries()) {
            EXPECT_FALSE(s.empty());
            EXPECT_EQ(s.find_first_of("\n\t"), std::string::npos) << s;
            // Names are joined with single spaces, so a space at either end of an entry would show
            // up as a double space or a loose one in the full name.
            EXPECT_FALSE(s.front() == ' ' || s.back() == ' ') << s;
        }
    }
}

TEST(NamesTest, ListsKeepTheirForms) {
    const auto& englishFirst = Names::english_first_names().entries();
    for (const auto& s : englishFirst) EXPECT_TRUE(capitalisedWord(s) && s.size() <= 11) << s;

    const auto& englishLast = Names::english_last_names().entries();
    EXPECT_EQ(countIf(englishLast, twoWords), 9u);
    // Eight of the nine two-word surnames begin this way, which leaves one other.
    EXPECT_EQ(countIf(englishLast, [](const std::string& s) { return startsWith(s, "O ") && twoWords(s); }), 8u);
    for (const auto& s : englishLast) EXPECT_TRUE(isUpper(s[0])) << s;

    const auto& frenchFirst = Names::french_first_names().entries();
    EXPECT_EQ(countIf(frenchFirst, [](const std::string& s) { return s.find('-') != std::string::npos; }), 21u);
    // Searches for strings, not single chars, because each of these letters takes two bytes in
    // UTF-8.
    const auto accented = [](const std::string& s) {
        for (const char* a : {"ç", "â", "ê", "î", "ô", "û"})
            if (s.find(a) != std::string::npos) return true;
        return false;
    };
    EXPECT_EQ(countIf(frenchFirst, accented), 4u);
    // Relies on a signed char, where the bytes of a letter outside ASCII are negative and fail c >
    // 0. Finding four here as well as four above shows that no other such letter is in the list.
    EXPECT_EQ(countIf(frenchFirst, [](const std::string& s) { return !allOf(s, [](char c) { return c > 0; }); }), 4u)
        << "only the four accented names leave ASCII";
    for (const auto& s : frenchFirst) EXPECT_TRUE(isUpper(s[0])) << s;

    const auto& frenchLast = Names::french_last_names().entries();
    // Sixteen surnames start in lower case, so the capital-letter check made on the English
    // surnames cannot be used for this list.
    EXPECT_EQ(countIf(frenchLast, [](const std::string& s) { return isLower(s[0]); }), 16u);
    EXPECT_EQ(countIf(frenchLast, twoWords), 7u);

    const auto& euroFirst = Names::euro_first_names().entries();
    EXPECT_EQ(countIf(euroFirst, twoWords), 3u);
    EXPECT_EQ(countIf(euroFirst, [](const std::string& s) { return isLower(s[0]); }), 1u);

    const auto& euroLast = Names::euro_last_names().entries();
    EXPECT_EQ(countIf(euroLast, [](const std::string& s) { return isLower(s[0]); }), 18u);
    EXPECT_EQ(countIf(euroLast, twoWords), 16u);

    const auto& rare = Names::rare_last_names().entries();
    // Capitals are allowed at any place in the word, which lets numerals such as VIII through,
    // while spaces, hyphens and accents are ruled out.
    for (const auto& s : rare)
        EXPECT_TRUE(isUpper(s[0]) && allOf(s, [](char c) { return isUpper(c) || isLower(c); })) << s;
    const std::vector<std::string> numerals{"II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    const auto first = std::find(rare.begin(), rare.end(), "II");
    // Stops the test when II is missing, since the steps below count nine entries on from it.
    ASSERT_NE(first, rare.end());
    ASSERT_LE(first + 9, rare.end());
    EXPECT_EQ(std::vector<std::string>(first, first + 9), numerals) << "the numerals stand one after another";

    const auto& places = Names::location_last_names().entries();
    // The 45 entries here and the 38 below add up to the 83 in the list, so each place begins in
    // one of these two ways.
    EXPECT_EQ(countIf(places, [](const std::string& s) { return startsWith(s, "of "); }), 45u);
    EXPECT_EQ(countIf(places, [](const std::string& s) { return startsWith(s, "the "); }), 38u);

    const auto& horses = Names::horseNames().entries();
    EXPECT_EQ(countIf(horses, twoWords), 3u);
    for (const auto& s : horses) {
        EXPECT_TRUE(isUpper(s[0])) << s;
        // The three two-word names are excused from the single-word form and the limit of ten
        // characters.
        if (!twoWords(s)) {
            EXPECT_TRUE(capitalisedWord(s) && s.size() <= 10) << s;
        }
    }
}

// Draws start at index 1, so a list's first entry only ever comes up when its text stands again.
TEST(NamesTest, OnlyTwoListsRepeatTheirFirstEntryFurtherOn) {
    const FlavourList* lists[] = {
        &Names::english_first_names(), &Names::english_last_names(),  &Names::french_first_names(),
        &Names::french_last_names(),   &Names::euro_first_names(),    &Names::euro_last_names(),
        &Names::rare_last_names(),     &Names::location_last_names(), &Names::horseNames()};
    for (const FlavourList* l : lists) {
        const auto& e = l->entries();
        // The search starts at the second entry, so the first does not find itself.
        const bool repeated = std::find(e.begin() + 1, e.end(), e.front()) != e.end();
        const bool shouldRepeat = l->name() == "euro_first_names" || l->name() == "horseNames";
        EXPECT_EQ(repeated, shouldRepeat) << l->name();
    }

    PlayerIntro intro(false);
    reseed(5);
    const std::string& neverDrawn = Names::english_first_names().entries().front();
    // Without title and surname the result is the bare given name, and the named descent fixes its
    // list. With 236 entries, a draw that could give index 0 would be expected to do so about 21
    // times in 5000.
    for (int i = 0; i < 5000; ++i) ASSERT_NE(Names::random_name(5, false, false, "english"), neverDrawn);
}

TEST(NamesTest, TitleByLevel) {
    struct Case {
        int level;
        const char* title;
    };
    // The pairs 39 and 40, 59 and 60, and 79 and 80 stand on either side of a change of title, so
    // a boundary that moves by one level fails.
    const Case inTable[] = {{0, "Sir"},
                            {1, "Sir"},
                            {9, "Sir"},
                            {10, "Sir"},
                            {39, "Sir"},
                            {40, "Lord"},
                            {50, "Lord"},
                            {59, "Lord"},
                            {60, "High Lord"},
                            {79, "High Lord"},
                            {80, "Grand Marshall"},
                            {99, "Grail Zuvuze"}};
    // A running intro would drop the title, and the check on the full name below would fail.
    PlayerIntro intro(false);
    for (const auto& c : inTable) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Names::prefixFor(c.level), c.title);
        const std::string name = Names::random_name(c.level, true, false);
        EXPECT_TRUE(startsWith(name, std::string(c.title) + " ")) << name;
    }

    // Outside the table a level takes the nearest row, with a trace.
    const Case outside[] = {
        {-1, "Sir"}, {-10, "Sir"}, {INT_MIN, "Sir"}, {100, "Grail Zuvuze"}, {INT_MAX, "Grail Zuvuze"}};
    for (const auto& c : outside) {
        SCOPED_TRACE(c.level);
        // Made anew for each level, so a trace left by an earlier case cannot satisfy the check.
        TraceCapture trace;
        EXPECT_EQ(Names::prefixFor(c.level), c.title);
        EXPECT_TRUE(trace.any("no title for level"));
    }
}

// The name draws its dice in a fixed order; replaying that order from the same seed must give the
// same name and leave the dice at the same place, whatever the arguments.
TEST(NamesTest, DrawsComeInTheirOrderAndMakeTheName) {
    struct Case {
        const char* what;
        int level;
        bool prefix;
        bool suffix;
        const char* descent;
        bool horse;
        bool intro;
    };
    const Case cases[] = {
        {"opponent", 12, true, true, "", false, false},
        {"opponent at level 45", 45, true, true, "", false, false},
        {"naming screen during the intro", 1, true, true, "", false, true},
        {"given name only", 30, false, false, "", false, false},
        {"ordinary horse", 1, false, false, "", true, false},
        {"fantasy horse", 50, true, false, "", false, false},
        {"fantasy horse during the intro", 50, true, false, "", false, true},
        {"english descent", 7, true, true, "english", false, false},
        {"french descent", 7, true, true, "french", false, false},
        {"euro descent", 7, true, true, "euro", false, false},
        {"capitalised descent is not known", 7, true, true, "English", false, false},
        {"unknown descent", 7, true, true, "martian", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerIntro intro(c.intro);
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Dice dice(seed);
            // This roll and the surname roll are made in each case, even when the descent is named
            // and the result is overwritten below. Skipping one would shift the draws that follow.
            int descentRoll = dice(1, 10);
            const int surnameRoll = dice(1, 20);
            // Held as a std::string so that == compares the text and not the addresses of two
            // literals.
            const std::string descent = c.descent;
            // A known descent replaces the roll with a value from its own band: 1 to 5 is English,
            // 6 to 9 French and 10 euro. Unknown texts, including the capitalised "English", leave
            // the roll as it fell.
            if (descent == "english") descentRoll = 1;
            if (descent == "french") descentRoll = 6;
            if (descent == "euro") descentRoll = 10;
            const FlavourList* given = descentRoll <= 5   ? &Names::english_first_names()
                                       : descentRoll <= 9 ? &Names::french_first_names()
                                                          : &Names::euro_first_names();
            const FlavourList* surnames = descentRoll <= 5   ? &Names::english_last_names()
                                          : descentRoll <= 9 ? &Names::french_last_names()
                                                             : &Names::euro_last_names();
            // Applied after the descent has chosen a list, so a 19 or 20 replaces the surnames of
            // whichever descent it was.
            if (surnameRoll == 19) surnames = &Names::rare_last_names();
            if (surnameRoll == 20) surnames = &Names::location_last_names();
            // Only a horse makes this extra roll, and it comes before the two index draws. A horse
            // therefore takes five draws in all and a person four. A 20 gives it an entry from the
            // rare surnames as its name.
            if (c.horse) given = dice(1, 20) == 20 ? &Names::rare_last_names() : &Names::horseNames();
            std::string expected = given->entries()[static_cast<std::size_t>(dice(1, given->lastIndex()))];
            // The surname is drawn even when no suffix is wanted, so the suffix argument changes
            // the text but not the number of draws.
            const std::string surname = surnames->entries()[static_cast<std::size_t>(dice(1, surnames->lastIndex()))];
            // The intro removes only the title; the draws stay the same. At level 45 outside the
            // intro the name becomes "Lord ", the given name, a space and the surname.
            if (c.prefix && !c.intro) expected = std::string(Names::prefixFor(c.level)) + " " + expected;
            if (c.suffix) expected += " " + surname;
            const int after = dice(0, 1 << 30);

            reseed(seed);
            ASSERT_EQ(Names::random_name(c.level, c.prefix, c.suffix, c.descent, c.horse), expected) << "seed " << seed;
            ASSERT_EQ(gld::snippets::randomBetween(0, 1 << 30), after)
                << "seed " << seed << " used a different number of draws";
        }
    }
}

TEST(NamesTest, SameSeedSameNames) {
    PlayerIntro intro(false);
    const auto run = [](std::uint64_t seed) {
        reseed(seed);
        std::vector<std::string> out;
        // Levels run from 1 to 30 and each third name, starting with the first, is a horse's, so
        // the comparison covers both numbers of draws.
        for (int i = 0; i < 30; ++i) out.push_back(Names::random_name(i + 1, true, true, "", i % 3 == 0));
        return out;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

TEST(NamesTest, WithoutAPlayersRecordANameKeepsItsTitle) {
    // install hands back the reader that was in place, which is kept for the last line. The checks
    // between use EXPECT, so a failed one still lets the test go on to restore it.
    const auto previous = Knights::install(std::make_shared<testsupport::FakeKnights>());  // no knight in it
    EXPECT_TRUE(startsWith(Names::random_name(41, true, false), "Lord "));
    Knights::install(nullptr);
    EXPECT_TRUE(startsWith(Names::random_name(3, true, false), "Sir "));
    Knights::install(previous);
}

}  // namespace
