/*
 * Checks the page a knight gets on opening his castle: the piece count it leaves on him, the old
 * and new counts it reports, and its heading and text. CastleAward::open does the work in one
 * call, and castlePieceEarnt decides whether that call is an award that raises the count or a
 * plain visit. Each test writes the count and the flag straight onto the knight, makes the call,
 * then compares the page and the knight.
 */
#include <gtest/gtest.h>

#include "game/town/CastleAward.h"
#include "support/TraceCapture.h"
#include "unit/game/town/town/TownRulesTestSupport.h"

namespace gld::towntest {
namespace {

class CastleAwardTest : public TownRulesTest {};

TEST_F(CastleAwardTest, EachAwardAddsAPieceUpToSixteenWithItsHeading) {
    struct Case {
        int before;
        int after;
        const char* letter;
        const char* heading;
        bool first, last;
    };
    const Case cases[] = {
        {0, 1, "W", "elcome to your new castle!", true, false},
        {1, 2, "T", "he estate has grown in size!", false, false},
        {14, 15, "T", "he estate has grown in size!", false, false},
        {15, 16, "H", "uzzah!", false, true},
        {16, 16, "H", "uzzah!", false, true},  // complete already: never past 16
    };
    // One knight serves all the rows, so both inputs are set anew on each pass. A start of 14 must
    // leave 15, while 16 still opens as an award but stays 16.
    for (const Case& c : cases) {
        knight->castlePieces = c.before;
        knight->castlePieceEarnt = true;
        const CastleAward::Page p = CastleAward::open(*knight);
        EXPECT_TRUE(p.award);
        EXPECT_EQ(knight->castlePieces, c.after) << c.before;
        EXPECT_EQ(p.oldPieces, c.before);
        EXPECT_EQ(p.newPieces, c.after);
        EXPECT_EQ(p.firstLetter, c.letter);
        EXPECT_EQ(p.heading, c.heading);
        EXPECT_EQ(p.firstPiece, c.first);
        EXPECT_EQ(p.lastPiece, c.last);
        // The flag is the "Done" button's to clear.
        EXPECT_TRUE(knight->castlePieceEarnt);
    }
    // The flag is still up from the loop, so this opening is an award too and takes 15 to 16, the
    // count that brings the closing text.
    knight->castlePieces = 15;
    EXPECT_EQ(CastleAward::open(*knight).text, "Your castle is complete!");
}

TEST_F(CastleAwardTest, AVisitChangesNothingAndGreetsAnOwnerByName) {
    knight->castlePieceEarnt = false;
    knight->castlePieces = 0;
    CastleAward::Page p = CastleAward::open(*knight);
    EXPECT_FALSE(p.award);
    EXPECT_EQ(p.heading, "he Castle");
    EXPECT_EQ(p.text, "You do not yet own a castle. Win your first tournament and this plot of land will be yours.");
    knight->castlePieces = 7;
    p = CastleAward::open(*knight);
    EXPECT_EQ(knight->castlePieces, 7);
    EXPECT_EQ(p.oldPieces, 7);
    EXPECT_EQ(p.text,
              "Welcome to your estate, Percival.\n\nEvery time you win a tournament, your castle will grow in size.");
}

TEST_F(CastleAwardTest, ACountOffTheCastleIsTracedAndReadAsTheNearestEnd) {
    TraceCapture traces;
    for (int bad : {-2, 17, 1000}) {
        knight->castlePieces = bad;
        knight->castlePieceEarnt = false;
        // -2 has to read as 0, and 17 and 1000 as 16, with one trace for each of the three.
        EXPECT_EQ(CastleAward::open(*knight).oldPieces, bad < 0 ? 0 : 16);
    }
    EXPECT_EQ(traces.count("is not a castle"), 3);
}

}  // namespace
}  // namespace gld::towntest
