/*
 * Checks how the flavour lists load from their JSON files and what they hold when a file is
 * missing, damaged or partly wrong. A table pairs each file with its load function and its lists,
 * so the same bad files can be run against all of them. Whatever the file holds, a list must keep
 * its full count of fitting texts. The lists are shared state that outlives a test, so the fixture
 * reloads them from the real assets at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FlavourTestSupport.h"
#include "support/TraceCapture.h"
#include "game/flavour/FlavourFile.h"
#include "game/flavour/tomeOfCharacterNames.h"
#include "game/flavour/tomeOfFascinatingFacts.h"
#include "game/flavour/tomeOfInsults.h"
#include "game/flavour/tomeOfNicknames.h"

using gld::FlavourList;
using namespace flavourtest;

namespace {

struct Tome {
    const char* file;
    bool (*load)();
    // Functions and not references, so each use asks for the list as it stands after the latest
    // load.
    std::vector<std::function<const FlavourList&()>> lists;
};

std::vector<Tome> tomes() {
    using N = gld::tomeOfCharacterNames;
    using K = gld::tomeOfNicknames;
    using I = gld::tomeOfInsults;
    using F = gld::tomeOfFascinatingFacts;
    return {
        {"names.json",
         &N::loadLists,
         {N::english_first_names, N::english_last_names, N::french_first_names, N::french_last_names,
          N::euro_first_names, N::euro_last_names, N::rare_last_names, N::location_last_names, N::horseNames}},
        {"nicknames.json", &K::loadLists, {K::strength, K::agility, K::wits, K::vitality, K::bizarre}},
        {"insults.json",
         &I::loadLists,
         {I::insultsA, I::insultsB, I::insultsC, I::insultsArray, I::complimentsArray, I::triviaArray,
          I::dreamPrefixes}},
        {"facts.json", &F::loadLists, {F::facts}},
    };
}

void reloadAll() {
    for (const Tome& t : tomes()) t.load();
}

// Every list still holds its full count of texts that keep the list's rules.
void expectWhole(const Tome& t, const std::vector<std::size_t>& sizes) {
    for (std::size_t i = 0; i < t.lists.size(); ++i) {
        const FlavourList& l = t.lists[i]();
        SCOPED_TRACE(l.name());
        EXPECT_EQ(l.size(), sizes[i]);
        for (const auto& e : l.entries()) EXPECT_TRUE(l.fits(e)) << e;
    }
}

class FlavourDataFileTest : public ::testing::Test {
protected:
    // The scratch folder must go first: its destructor restores the real asset root, which
    // reloadAll then reads from.
    void TearDown() override {
        assets_.reset();
        reloadAll();
    }
    // Created along with the fixture, so the asset root is already redirected when a test body
    // starts.
    std::unique_ptr<ScratchAssets> assets_ = std::make_unique<ScratchAssets>();
};

TEST_F(FlavourDataFileTest, UnusableFilesTraceTheFileAndLeaveEveryListWhole) {
    // Taken before the first bad load, in the order of tomes(), as the counts that each later load
    // is measured against.
    std::vector<std::vector<std::size_t>> sizes;
    for (const Tome& t : tomes()) {
        std::vector<std::size_t> s;
        for (const auto& l : t.lists) s.push_back(l().size());
        sizes.push_back(s);
    }
    // The noise is given an explicit length of 12 to keep its two closing NULs. The large file
    // exceeds maxBytes by the nine bytes of JSON around the filler. The last text names one list
    // from each of the four files, so it is wrong for all of them.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"not JSON", "{\"insultsA\": [\"churlish\", "},
        {"not an object", "[\"churlish\"]"},
        {"binary noise", std::string("\x89PNG\r\n\x1a\n\xff\xfe\0\0", 12)},
        {"too large", "{\"x\": \"" + std::string(gld::FlavourFile::maxBytes, 'a') + "\"}"},
        {"lists of the wrong kind", R"({"insultsA": 5, "strength": {"a": 1}, "facts": "one", "horseNames": null})"},
    };
    const auto all = tomes();
    for (std::size_t ti = 0; ti < all.size(); ++ti) {
        const Tome& t = all[ti];
        for (const auto& [what, text] : cases) {
            SCOPED_TRACE(std::string(t.file) + ": " + what);
            assets_->remove(t.file);
            if (std::string(what) != "missing") assets_->write(t.file, text);
            TraceCapture trace;
            EXPECT_FALSE(t.load());
            EXPECT_TRUE(trace.any(t.file));
            expectWhole(t, sizes[ti]);
        }
    }
    // The picks go on with the reserve.
    EXPECT_FALSE(gld::tomeOfInsults::getInsult().empty());
    EXPECT_FALSE(gld::tomeOfFascinatingFacts::getRandomFact().empty());
    // An absent nickname becomes an empty string here, so it fails the check just as an empty one
    // would.
    EXPECT_FALSE(gld::tomeOfNicknames::getNickname("wits").value_or("").empty());
    EXPECT_FALSE(gld::tomeOfCharacterNames::random_name(5, false, true).empty());
}

TEST_F(FlavourDataFileTest, GoodEntriesStayInPlaceAndOnlyUnfitOnesAreReplaced) {
    using I = gld::tomeOfInsults;
    assets_->write("insults.json", R"({
        "insultsA": ["rude", 5, "", "bell\u0007ringing", "two\nlines", "nul\u0000led", "sep\u2028arated", "ok"],
        "insultsArray": ["First line,\nsecond line!"],
        "dreamPrefixes": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"]
    })");
    TraceCapture trace;
    // Loading reports false although two entries of "insultsA" were good, since other entries had
    // to be replaced.
    EXPECT_FALSE(I::loadLists());
    const auto& a = I::insultsA().entries();
    // The file gives 8 entries where 67 are due, so the other 59 are filled in.
    ASSERT_EQ(a.size(), 67u);
    EXPECT_EQ(a[0], "rude");
    EXPECT_EQ(a[7], "ok");
    // Each unfit entry is replaced in its own place. If it were removed instead, the "ok" from
    // position 7 would slide forward.
    for (std::size_t i = 1; i < 7; ++i) EXPECT_TRUE(I::insultsA().fits(a[i]) && a[i] != "ok") << i;
    EXPECT_TRUE(trace.any("\"insultsA\" has 8 entries, not 67"));
    EXPECT_TRUE(trace.any("\"insultsA\" entries 1, 2, 3, 4, 5, 6 (counting from 0) are not fit texts"));

    // Spoken lines may break; word lists may not.
    EXPECT_EQ(I::insultsArray().entries()[0], "First line,\nsecond line!");
    // Of the 15 entries given the first 13 are kept, so the list ends with "m" and loses "n" and
    // "o".
    EXPECT_EQ(I::dreamPrefixes().size(), 13u);
    EXPECT_EQ(I::dreamPrefixes().entries()[12], "m");
    EXPECT_TRUE(trace.any("the rest are ignored"));
    EXPECT_TRUE(trace.any("has no list \"complimentsArray\""));
}

}  // namespace
