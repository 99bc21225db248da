/*
 * Checks the arena lookups by id: the gloom flag, the names, and the epigraphs loaded from a JSON
 * file. Ids outside the table are tried on purpose, since each lookup has to answer them with a
 * plain default. The epigraphs are shared state, so the test that loads its own files puts the
 * usual ones back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TomeTestSupport.h"
#include "game/tomes/Arenas.h"

namespace gld {
namespace {

using testing::TempAssetRoot;
using testing::TraceCapture;

// Splits at each newline and keeps empty pieces, so "a\n\nb" gives "a", "" and "b". The epigraph
// test relies on those empty pieces to find the blank line before the credit.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', from)) {
        out.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    out.push_back(s.substr(from));
    return out;
}

TEST(Arenas, OnlyTheDungeonsAndTheCavernsAreGloomy) {
    // Runs one step beyond both ends of the ids, where the answer must be 0 as well.
    for (int arena = -1; arena <= 9; ++arena) {
        const int want = arena == Arenas::DARK_DUNGEONS || arena == Arenas::FATHOMLESS_CAVERNS ? 1 : 0;
        EXPECT_EQ(Arenas::useGloom(arena), want) << arena;
    }
}

TEST(Arenas, NamesAreReadSafelyByAnyId) {
    TraceCapture trace;
    EXPECT_EQ(Arenas::arenaNamesArray[0], "");
    EXPECT_EQ(Arenas::arenaName(0), "");
    EXPECT_EQ(Arenas::arenaName(Arenas::DEVILS_PASS), "Devil's Pass");
    // Id 0 has an empty name of its own in the table, so reading it leaves no trace. Ids 9 and -3
    // also give an empty name, but each adds one trace, hence the two lines at the end.
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(Arenas::arenaName(9), "");
    EXPECT_EQ(Arenas::arenaName(-3), "");
    EXPECT_EQ(trace.lines.size(), 2u);
}

TEST(Arenas, EpigraphsAreAQuotationThenItsCreditLine) {
    ASSERT_TRUE(Arenas::loadEpigraphs());
    for (int arena : {-1, 0, 1, 2, 9, 100}) EXPECT_EQ(Arenas::getArenaDescription(arena), "No quote") << arena;

    for (int arena = 3; arena <= 8; ++arena) {
        SCOPED_TRACE("arena " + std::to_string(arena));
        const std::vector<std::string> l = lines(Arenas::getArenaDescription(arena));
        ASSERT_GE(l.size(), 3u);
        const std::string& credit = l.back();
        EXPECT_FALSE(credit.empty());
        std::vector<std::string> quote(l.begin(), l.end() - 1);
        // The blank line is removed in the usual form only; the caverns have none, and popping
        // there would lose a line of the quotation.
        if (arena == Arenas::FATHOMLESS_CAVERNS) {
            EXPECT_FALSE(quote.back().empty()) << "the caverns' credit follows the quotation directly";
        } else {
            ASSERT_TRUE(quote.back().empty()) << "an empty line before the credit";
            quote.pop_back();
        }
        if (arena == Arenas::DARK_DUNGEONS) {
            ASSERT_EQ(quote.size(), 5u);  // two pairs of lines with an empty line between
            EXPECT_TRUE(quote[2].empty());
            // Removing the blank line at index 2 leaves four lines, which is the upper limit
            // checked below.
            quote.erase(quote.begin() + 2);
        }
        EXPECT_GE(quote.size(), 1u);
        EXPECT_LE(quote.size(), 4u);
        for (const std::string& q : quote) EXPECT_FALSE(q.empty());
    }
}

TEST(Arenas, AMissingEpigraphReadsNoQuote) {
    {
        TempAssetRoot assets("arenas");
        assets.write("data/arenas/epigraphs.json", R"({"epigraphs": {"DRUID_ISLAND": "Mistletoe.\n\n- A druid"}})");
        TraceCapture trace;
        // False because other arenas have no epigraph in this file; the one that is there is still
        // used.
        EXPECT_FALSE(Arenas::loadEpigraphs());
        EXPECT_EQ(Arenas::getArenaDescription(Arenas::DRUID_ISLAND), "Mistletoe.\n\n- A druid");
        EXPECT_EQ(Arenas::getArenaDescription(Arenas::THE_BEANSTALKS), "No quote");
        EXPECT_TRUE(trace.mentions("THE_BEANSTALKS"));

        // JSON that breaks off. The epigraph loaded a moment ago must go too, so no stale text
        // survives a failed load.
        assets.write("data/arenas/epigraphs.json", "[1, 2");
        trace.lines.clear();
        EXPECT_FALSE(Arenas::loadEpigraphs());
        EXPECT_EQ(Arenas::getArenaDescription(Arenas::DRUID_ISLAND), "No quote");
        EXPECT_TRUE(trace.mentions("epigraphs.json"));
    }
    EXPECT_TRUE(Arenas::loadEpigraphs());
}

}  // namespace
}  // namespace gld
