/*
 * Checks how a knight's saved tournament state becomes the next visit to the map: which round and
 * opponent come up, what the sheet and the entry button show, which road is walked and when the
 * roster is rebuilt. One table tries single decisions, and a second plays whole tournaments by
 * feeding each duel's result into the next decision. That loop depends on the shown round being
 * written back to the record before the duel adds to it. The return to the legend travels through
 * a global flag, which is reset before each road. The roster is global as well, and is rebuilt for
 * a new tournament or knight.
 */
#include "game/contests/TournamentRounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "support/GameLoopTest.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

using Visit = TournamentRounds::Visit;
using Arrival = TournamentRounds::Arrival;

// One state of the record on arrival and the decision expected from it. The round is kept within 0
// and maxZuvuzes, and a round equal to maxZuvuzes is the legend's: with a field of 3, rounds 0 to
// 2 are ordinary and 3 is the legend.
struct DecisionCase {
    const char* what;
    int maxZuvuzes;
    Arrival in;
    // The opponent entry is the round plus one, so round 0 meets entry 1 and the legend of a field
    // of 3 is entry 4.
    int round, entry;
    Visit visit;
    // The round the sheet shows and the record carries on from. It can differ from the round that
    // picks the opponent: after a paid first win, round 1 picks entry 2 while 2 is shown.
    int shownRound;
    bool clearsReturn;
};

// Arrival fields: usedScroll, inProgress, returnToBossFight, costPaid, tournamentRound, lastTournamentRound.
const DecisionCase kDecisions[] = {
    {"first visit of a new tournament", 3, {false, true, false, false, 0, 0}, 0, 1, Visit::EntryPending, 0, false},
    {"after the first win, fee paid", 3, {false, true, false, true, 1, 1}, 1, 2, Visit::Ready, 2, false},
    {"after the second win: the legend", 3, {false, true, false, true, 3, 3}, 3, 4, Visit::LegendsRound, 3, false},
    {"a win that levelled up hands back 0", 3, {false, true, false, true, 1, 0}, 0, 1, Visit::Ready, 2, false},
    {"a later round of a big field", 10, {false, true, false, true, 6, 6}, 6, 7, Visit::Ready, 6, false},
    {"scroll spent on an ordinary round", 5, {true, true, false, true, 3, 3}, 3, 4, Visit::Ready, 3, false},
    {"scroll after a round-0 loss is round 2", 5, {true, true, false, true, 0, 0}, 2, 3, Visit::Ready, 2, false},
    {"scroll out of a tournament raises 0 to 1", 5, {true, false, false, false, 0, 0}, 1, 2, Visit::Ready, 1, false},
    {"scroll spent on the legend", 5, {true, false, true, true, 0, 0}, 5, 6, Visit::LegendsRound, 5, true},
    {"a loaded knight enters at round 1", 4, {false, true, false, false, 0, 1}, 1, 2, Visit::EntryPending, 1, false},
    {"a loaded knight already at the legend",
     1,
     {false, true, false, false, 0, 1},
     1,
     2,
     Visit::LegendsRound,
     1,
     false},
    {"tournament 16, first visit", 1, {false, true, false, false, 0, 0}, 0, 1, Visit::EntryPending, 0, false},
    {"tournament 16 paid: no round 2 to raise to", 1, {false, true, false, true, 1, 0}, 0, 1, Visit::Ready, 0, false},
    {"a damaged record's round past the field",
     3,
     {false, true, false, false, 0, 99},
     3,
     4,
     Visit::LegendsRound,
     3,
     false},
    {"a damaged record's negative round", 3, {false, true, false, false, 0, -7}, 0, 1, Visit::EntryPending, 0, false},
    {"a scroll raise past a field of one", 1, {true, true, false, true, 0, 0}, 1, 2, Visit::LegendsRound, 1, false},
};

TEST(TournamentRoundsTest, DecidesEveryRouteIn) {
    for (const auto& c : kDecisions) {
        SCOPED_TRACE(c.what);
        const auto d = TournamentRounds::decide(c.in, c.maxZuvuzes);
        EXPECT_EQ(d.round, c.round);
        EXPECT_EQ(d.opponentEntry, c.entry);
        EXPECT_EQ(d.visit, c.visit);
        // The boss flag has to agree with the visit kind, so it needs no column of its own in the
        // table.
        EXPECT_EQ(d.bossFight, c.visit == Visit::LegendsRound);
        EXPECT_EQ(d.shownRound, c.shownRound);
        EXPECT_EQ(d.clearReturnToBossFight, c.clearsReturn);
    }
}

TEST(TournamentRoundsTest, DamagedRoundsAreTraced) {
    // Set up before the calls, so that it catches what they trace.
    TraceCapture traces;
    TournamentRounds::decide({false, true, false, false, 0, 42}, 3);
    // The trace carries the damaged value as it was read, 42, not the round it was cut down to.
    EXPECT_TRUE(traces.contains("lastTournamentRound 42"));
    // Tournament numbers are held within 1 and 16.
    EXPECT_EQ(TournamentRounds::clampTournament(0), 1);
    EXPECT_EQ(TournamentRounds::clampTournament(17), 16);
    EXPECT_TRUE(traces.contains("tournament 17"));
}

// The record as the duel screen hands it back after each round (won, won with a level-up, lost
// with a Scroll of Kings on a round and on the legend), played through the map's decision: the
// knight meets M - 1 ordinary opponents, then the legend, and never roster entry 3 before the
// legend when the normal road is taken.
struct Record {
    // The defaults are a knight just starting a tournament: in progress, fee not yet paid, round
    // 0.
    bool usedScroll = false, inProgress = true, returnToBoss = false, paid = false;
    int round = 0, last = 0;
};

// The results a duel can hand back here; a loss without a scroll is not among them.
enum class Outcome { Won, WonLevelUp, LostScroll };

// The duel's bookkeeping at the end of a tournament duel, as the duel screen writes it.
void handBack(Record& k, Outcome o, bool legend) {
    switch (o) {
        case Outcome::Won:
            // Adds to the shown round. In a field of 3 the second visit shows 2, so winning it
            // gives 3, which is the legend's round.
            k.round += 1;
            k.last = k.round;
            break;
        case Outcome::WonLevelUp:
            k.round += 1;
            // The level-up clears the last round, and the next decision goes by it. That is why
            // the knight meets entry 1 again on the second visit of that road, although 2 is shown
            // and one more win still leads to the legend.
            k.last = 0;
            break;
        case Outcome::LostScroll:
            k.usedScroll = true;
            // The round is raised to at least 2 before it is copied to the last round, so the
            // retry does not fall back to the start of the tournament.
            if (k.round < 2) k.round = 2;
            k.last = k.round;
            if (legend) {
                // With the round cleared and the tournament closed, this flag is what tells the
                // next visit to go straight back to the legend.
                GlobalVars::returnToBossFight = true;
                k.inProgress = false;  // resetVariables(0)
                k.round = 0;
            }
            break;
    }
}

// The three lists run side by side, one element per visit, and must have the same length, since
// the test indexes them together.
struct Road {
    const char* what;
    int maxZuvuzes;
    std::vector<Outcome> outcomes;  // the outcome of each visit's duel
    std::vector<int> entries;       // the opponent entry met on each visit
    std::vector<int> sheetCounts;   // the sheet's count on each visit (0: no sheet, the legend)
};

const Road kRoads[] = {
    {"tournament 1 won round by round", 3, {Outcome::Won, Outcome::Won, Outcome::Won}, {1, 2, 4}, {2, 1, 0}},
    {"a level-up after the first round", 3, {Outcome::WonLevelUp, Outcome::Won, Outcome::Won}, {1, 1, 4}, {2, 1, 0}},
    {"a scroll on round 2",
     3,
     {Outcome::Won, Outcome::LostScroll, Outcome::Won, Outcome::Won},
     {1, 2, 3, 4},
     {2, 1, 1, 0}},
    {"a scroll on the legend",
     3,
     {Outcome::Won, Outcome::Won, Outcome::LostScroll, Outcome::Won},
     {1, 2, 4, 4},
     {2, 1, 0, 0}},
    {"tournament 16", 1, {Outcome::Won, Outcome::Won}, {1, 2}, {1, 0}},
};

class TournamentRoadTest : public testsupport::GameLoopTest {};

TEST_F(TournamentRoadTest, PlaysTheDuelsHandBacks) {
    for (const auto& road : kRoads) {
        SCOPED_TRACE(road.what);
        // The flag is global and a road may leave it set, so it is cleared before the next road
        // starts.
        GlobalVars::returnToBossFight = false;
        Record k;
        for (std::size_t v = 0; v < road.outcomes.size(); ++v) {
            SCOPED_TRACE("visit " + std::to_string(v + 1));
            Arrival in{k.usedScroll, k.inProgress, GlobalVars::returnToBossFight, k.paid, k.round, k.last};
            const auto d = TournamentRounds::decide(in, road.maxZuvuzes);
            // The flag serves one return. Left set, it would still be there on later visits.
            if (d.clearReturnToBossFight) GlobalVars::returnToBossFight = false;
            // Has to come before handBack(), which counts on from the shown round and not from the
            // one the record arrived with.
            k.round = d.shownRound;
            EXPECT_EQ(d.opponentEntry, road.entries[v]);
            const int count =
                d.visit == Visit::LegendsRound ? 0 : TournamentRounds::fightsLeft(road.maxZuvuzes, d.shownRound);
            EXPECT_EQ(count, road.sheetCounts[v]);
            // "To Battle!" (or the reveal) clears the scroll; the first visit pays the fee.
            k.usedScroll = false;
            // These are set before the duel's result is handed back, because a loss to the legend
            // sets inProgress to false and that has to last until the next visit.
            k.inProgress = true;
            k.paid = true;
            handBack(k, road.outcomes[v], d.visit == Visit::LegendsRound);
        }
    }
}

// Rounds 0 and 1 give the same count, so the number left is the field less the round, with the
// round taken as at least 1, and it does not drop below 1: 3 less 1 is 2, and a field of 1 still
// gives 1. The text leaves the number out and changes its wording when one fight is left.
TEST(TournamentRoundsTest, SheetCountsAndWords) {
    struct Case {
        int m, r, count;
        const char* words;
    } cases[] = {
        {3, 0, 2, "fights until Sir X!"},  {3, 1, 2, "fights until Sir X!"},      {3, 2, 1, "more fight until Sir X!"},
        {10, 0, 9, "fights until Sir X!"}, {10, 9, 1, "more fight until Sir X!"}, {1, 0, 1, "more fight until Sir X!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.r));
        EXPECT_EQ(TournamentRounds::fightsLeft(c.m, c.r), c.count);
        EXPECT_EQ(TournamentRounds::fightsText(c.m, c.r, "Sir X"), c.words);
    }
}

TEST(TournamentRoundsTest, SheetIcons) {
    const auto ten = TournamentRounds::sheetIcons(10, 4);
    EXPECT_EQ(TournamentRounds::iconSpacing(10), 58);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const auto& icon = ten[static_cast<std::size_t>(i - 1)];
        EXPECT_TRUE(icon.shown);
        // Frame 3 marks the rounds before the current one, frame 2 the last icon, which is the
        // legend, and frame 1 the rest. At round 4 of 10 that is 3 for icons 1 to 3, 1 for icons 4
        // to 9 and 2 for icon 10.
        EXPECT_EQ(icon.frame, i < 4 ? 3 : i == 10 ? 2 : 1);
        // The first icon stands at 110 and the rest follow at the spacing, so the tenth is at 110
        // + 58 * 9 = 632.
        EXPECT_DOUBLE_EQ(icon.x, 110 + 58 * (i - 1));
    }
    const auto three = TournamentRounds::sheetIcons(3, 2);
    EXPECT_EQ(TournamentRounds::iconSpacing(3), 193);
    EXPECT_EQ(three[0].frame, 3);
    EXPECT_EQ(three[1].frame, 1);
    EXPECT_EQ(three[2].frame, 2);
    EXPECT_DOUBLE_EQ(three[2].x, 110 + 2 * 193);
    // The result has ten icons whatever the field; those past it are hidden and parked at x 500.
    for (std::size_t i = 3; i < 10; ++i) {
        EXPECT_FALSE(three[i].shown);
        EXPECT_DOUBLE_EQ(three[i].x, 500);
    }
    // Sixteen: the single icon is the legend.
    EXPECT_EQ(TournamentRounds::sheetIcons(1, 0)[0].frame, 2);
}

// With the second argument true the fee is halved and rounded up: 3 gives 1.5 and so 2, and 15
// gives 7.5 and so 8. With false it stays whole.
TEST(TournamentRoundsTest, EntryFeeAndButton) {
    EXPECT_EQ(TournamentRounds::entryFee(3, true), 2);
    EXPECT_EQ(TournamentRounds::entryFee(15, true), 8);
    EXPECT_EQ(TournamentRounds::entryFee(80, true), 40);
    EXPECT_EQ(TournamentRounds::entryFee(15, false), 15);
    struct Case {
        bool horse;
        int fee, stars;
        const char* label;
        // Having exactly the fee is enough to enter. Without a horse this is false whatever the
        // stars.
        bool canEnter;
        // Full opacity does not mean that the knight may enter: the horse offer is shown at 1 with
        // 50 stars and at 0.5 with 2.
        double opacity;
    } cases[] = {
        {true, 3, 3, "Enter (3 stars)", true, 1},
        {true, 10, 9, "You need 10 stars", false, 0.5},
        {false, 3, 50, "Buy A Horse", false, 1},
        {false, 10, 2, "Buy A Horse", false, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto b = TournamentRounds::entryButton(c.horse, c.fee, c.stars);
        EXPECT_EQ(b.label, c.label);
        EXPECT_EQ(b.canEnter, c.canEnter);
        EXPECT_DOUBLE_EQ(b.opacity, c.opacity);
    }
    EXPECT_EQ(TournamentRounds::entryCostText(2, 10),
              "Entry cost 2 stars, victory prize 10 stars\nTournament rules: No horse, no entry!");
}

TEST(TournamentRoundsTest, Roads) {
    struct Case {
        // The number of waypoints, checked with an assertion so that the first and last points are
        // not read from a road of the wrong length.
        int t;
        std::size_t n;
        TournamentRounds::Waypoint first, last;
    } cases[] = {
        {1, 9, {99, 764}, {344, 792}},    {3, 4, {522, 734}, {474, 623}},   {10, 19, {712, 272}, {636, 496}},
        {14, 11, {921, 453}, {851, 337}}, {15, 13, {848, 335}, {935, 135}}, {16, 13, {848, 335}, {935, 135}},
        {0, 13, {848, 335}, {935, 135}},
    };
    // Tournaments 0 and 16 are expected to give the same length and ends as tournament 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const auto road = TournamentRounds::pathArray(c.t);
        ASSERT_EQ(road.size(), c.n);
        EXPECT_DOUBLE_EQ(road.front().x, c.first.x);
        EXPECT_DOUBLE_EQ(road.front().y, c.first.y);
        EXPECT_DOUBLE_EQ(road.back().x, c.last.x);
        EXPECT_DOUBLE_EQ(road.back().y, c.last.y);
    }
    // Each road starts near where the one before it ended.
    for (int t = 2; t <= 15; ++t) {
        SCOPED_TRACE(t);
        const auto a = TournamentRounds::pathArray(t - 1).back();
        const auto b = TournamentRounds::pathArray(t).front();
        // The gap is the sum of the x and y distances. Road 14 ends at (851, 337) and road 15
        // starts at (848, 335), which makes 3 + 2 = 5. The loop stops at 15, because road 16
        // starts where 15 does and not where it ends.
        EXPECT_LT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 60);
    }
}

class TournamentRosterTest : public testsupport::GameLoopTest {};

TEST_F(TournamentRosterTest, BuiltOncePerTournamentAndKnight) {
    auto knight = CharacterObject::create(true);
    knight->tournamentInProgress = true;
    ASSERT_TRUE(TournamentRounds::rosterNeedsBuilding(1, knight));
    TournamentRounds::buildRoster(1, 3, knight);
    // A reference to the global roster, so it shows what buildRoster() left there.
    const auto& roster = tomeOfZuvuzes::tournamentZuvuzes;
    // A field of 3 takes five slots: an empty slot 0, the knight in slot 1 and opponents in 2 to
    // 4, the last of them the legend. The size is asserted first because the checks below index up
    // to 4.
    ASSERT_EQ(roster.size(), 5u);
    EXPECT_EQ(roster[0], nullptr);
    EXPECT_EQ(roster[1], knight);
    for (int i = 2; i <= 4; ++i) {
        ASSERT_NE(roster[static_cast<std::size_t>(i)], nullptr);
        EXPECT_FALSE(roster[static_cast<std::size_t>(i)]->isPlayer);
    }
    EXPECT_TRUE(roster[4]->zuvuzeOfLegend);
    EXPECT_FALSE(roster[3]->zuvuzeOfLegend);
    // An index past the end or below zero gives null instead of reading outside the roster.
    EXPECT_EQ(TournamentRounds::rosterEntry(9), nullptr);
    EXPECT_EQ(TournamentRounds::rosterEntry(-1), nullptr);

    // Within the tournament it persists; another tournament or another knight builds it afresh.
    EXPECT_FALSE(TournamentRounds::rosterNeedsBuilding(1, knight));
    // Asking does not rebuild anything, so these questions are put to the same roster one after
    // another.
    EXPECT_TRUE(TournamentRounds::rosterNeedsBuilding(2, knight));
    auto other = CharacterObject::create(true);
    EXPECT_TRUE(TournamentRounds::rosterNeedsBuilding(1, other));
    // A null knight does not match the one the roster was built for, so it asks for a new roster
    // too.
    EXPECT_TRUE(TournamentRounds::rosterNeedsBuilding(1, nullptr));
    tomeOfZuvuzes::tournamentZuvuzes.clear();
    EXPECT_TRUE(TournamentRounds::rosterNeedsBuilding(1, other));
}

}  // namespace
}  // namespace gld
