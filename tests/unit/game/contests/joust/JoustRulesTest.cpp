/*
 * Checks the rules of a joust without a screen: the aims, the shrinking press ring, and the
 * score's banners, results and counters. An aim supplies the points, the chance, the damage share
 * and the upper bound of the scale window, and the ring supplies the scale that is held against
 * that window. The ring has to be reset and begun before it is stepped, and it is then advanced
 * one frame at a time. The score functions work from the two totals, while the counters are
 * changed in place and the earned achievements are handed back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/contests/JoustAim.h"
#include "game/contests/JoustScore.h"
#include "game/contests/PressRing.h"

namespace gld {
namespace {

// ---- The aims ----

TEST(JoustAim, EachAimCarriesItsPointsChanceWindowAndButton) {
    struct Row {
        const char* target;
        int points, chance;
        double upper;
        const char* button;
        double x;
        const char* freeLabel;
        const char* passLabel;
    };
    const Row rows[] = {
        {"head", 3, 25, 1.17, "buyHelmet", 550, "3 POINTS", "Power 75%"},
        {"torso", 2, 50, 1.30, "buyBreastPlate", 400, "2 POINTS", "Normal 50%"},
        {"shield", 1, 75, 1.43, "buyShield", 250, "1 POINT", "Quick 25%"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.target);
        const JoustAim* a = JoustAim::byTarget(r.target);
        ASSERT_NE(a, nullptr);
        // Compares addresses, not values: the look-up by target and the one by button must lead to
        // the same table entry.
        EXPECT_EQ(a, JoustAim::byButton(r.button));
        EXPECT_EQ(a->points, r.points);
        EXPECT_EQ(a->impactChance, r.chance);
        EXPECT_DOUBLE_EQ(a->windowUpper, r.upper);
        EXPECT_DOUBLE_EQ(a->buttonX, r.x);
        EXPECT_EQ(a->freeLabel, r.freeLabel);
        EXPECT_EQ(a->passLabel, r.passLabel);
    }
    // An unknown name gives null, so a caller has to check the result before using it.
    EXPECT_EQ(JoustAim::byTarget("legs"), nullptr);
    EXPECT_EQ(JoustAim::byButton("exit"), nullptr);
    // The opponent's draw: 1 head, 2 torso, 3 shield; a damaged number stays in the table.
    EXPECT_EQ(JoustAim::byDraw(1).target, "head");
    EXPECT_EQ(JoustAim::byDraw(2).target, "torso");
    EXPECT_EQ(JoustAim::byDraw(3).target, "shield");
    // Draws outside 1 to 3 are pulled to the nearer end: 0 counts as 1, the head, and 99 counts as
    // 3, the shield.
    EXPECT_EQ(JoustAim::byDraw(0).target, "head");
    EXPECT_EQ(JoustAim::byDraw(99).target, "shield");
    EXPECT_EQ(JoustAim::byTarget("torso")->hitMovement(), "RidingHitTorso");
}

// The share is what the impact chance leaves of 100: 75% for the head, 50% for the torso and 25%
// for the shield. An aim that is harder to land therefore does more damage.
TEST(JoustAim, DamageIsTheShareOfTheTargetsArmourRoundedHalvesUp) {
    struct Row {
        const char* target;
        int maxArmour, damage;
    };
    const Row rows[] = {
        {"head", 10, 8},                     // 7.5
        {"head", 100, 75}, {"torso", 5, 3},  // 2.5
        {"torso", 7, 4},                     // 3.5
        {"shield", 10, 3},                   // 2.5
        {"shield", 9, 2},                    // 2.25
        {"shield", 1, 0},                    // 0.25: the record then makes it 1
        {"head", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.target) + " " + std::to_string(r.maxArmour));
        EXPECT_EQ(JoustAim::byTarget(r.target)->damageFor(r.maxArmour), r.damage);
    }
}

TEST(JoustAim, TheOpponentHitsOnDrawsBelowHisChanceAndTheWindowHoldsItsBounds) {
    struct Row {
        const char* target;
        int hits;
    };
    for (const Row& r : {Row{"head", 24}, Row{"torso", 49}, Row{"shield", 74}}) {
        const JoustAim& a = *JoustAim::byTarget(r.target);
        int hits = 0;
        // A draw equal to the chance misses. The head's chance of 25 therefore gives 24 hits in
        // the hundred draws, not 25.
        for (int draw = 1; draw <= 100; ++draw) hits += a.opponentHits(draw) ? 1 : 0;
        EXPECT_EQ(hits, r.hits) << r.target;
        // Both ends of the window count as hits. The lower end, 0.85, is shared by the three aims;
        // the upper end is the aim's own.
        EXPECT_TRUE(a.inWindow(0.85));
        EXPECT_TRUE(a.inWindow(a.windowUpper));
        EXPECT_FALSE(a.inWindow(0.8499));
        EXPECT_FALSE(a.inWindow(a.windowUpper + 0.0001));
    }
}

// ---- The ring ----

struct RingRun {
    // Frame numbers counted from 1, so 0 means that the event did not happen during the run.
    int firstHit = 0, lastHit = 0, stoppedOn = 0, firstTap = 0;
};

// Runs an untouched ring to its end, noting where the scale after each frame's step lies.
RingRun runRing(bool duke, double upper) {
    PressRing ring;
    ring.reset();
    ring.begin(duke);
    RingRun run;
    // The limit of 1000 frames ends the loop even if the ring fails to stop, which leaves
    // stoppedOn at 0 and fails the test instead of hanging it.
    for (int frame = 1; frame <= 1000 && run.stoppedOn == 0; ++frame) {
        // step() returns true on the frame that ends the ring. That frame is not looked at for
        // hits or taps.
        if (ring.step()) {
            run.stoppedOn = frame;
            break;
        }
        if (ring.scale() >= 0.85 && ring.scale() <= upper) {
            if (!run.firstHit) run.firstHit = frame;
            // Overwritten on each frame inside the window, so it ends up as the last one.
            run.lastHit = frame;
        }
        if (!run.firstTap && ring.takesTap()) run.firstTap = frame;
    }
    return run;
}

// The scale shrinks, so a higher upper bound opens the window earlier, while the shared lower
// bound closes it on the same frame. Without the Duke the head has frames 85 to 89, five in all,
// and the shield 83 to 89, seven. With the Duke these grow to six and eleven.
TEST(PressRing, TheWindowsOfEachAimFallOnTheirFramesWithAndWithoutTheDuke) {
    struct Row {
        bool duke;
        double upper;
        int first, last, stopped;
    };
    const Row rows[] = {
        {false, 1.17, 85, 89, 110}, {false, 1.30, 84, 89, 110}, {false, 1.43, 83, 89, 110},
        {true, 1.17, 97, 102, 134}, {true, 1.30, 95, 102, 134}, {true, 1.43, 92, 102, 134},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.upper) + (r.duke ? " with the Duke" : ""));
        const RingRun run = runRing(r.duke, r.upper);
        EXPECT_EQ(run.firstHit, r.first);
        EXPECT_EQ(run.lastHit, r.last);
        EXPECT_EQ(run.stoppedOn, r.stopped);
        // Taps count from the 32nd frame, whatever the decay.
        EXPECT_EQ(run.firstTap, 32);
    }
}

TEST(PressRing, TheSlowStartAndTheSpeedUpFollowTheDecayAndAStoppedRingStays) {
    PressRing ring;
    ring.reset();
    ring.begin(false);
    EXPECT_DOUBLE_EQ(ring.scale(), 5);
    EXPECT_FALSE(ring.takesTap());
    // The delay counts down from 60, one per frame, and the speed stays at 0.993 until it runs
    // out. After 59 steps one frame of delay is left.
    for (int i = 0; i < 59; ++i) ring.step();
    EXPECT_EQ(ring.delay(), 1);
    EXPECT_DOUBLE_EQ(ring.speed(), 0.993);
    ring.step();  // the 60th frame shrinks twice: by 0.993, then by 0.993 less the decay
    EXPECT_EQ(ring.delay(), 0);
    EXPECT_NEAR(ring.speed(), 0.993 - 0.00235, 1e-12);
    ring.stop();
    const double held = ring.scale();
    // A ring stopped by hand returns false from step(), just as a running one does, so false alone
    // does not mean that the ring is still shrinking; stopped() tells the two apart.
    EXPECT_FALSE(ring.step());
    EXPECT_DOUBLE_EQ(ring.scale(), held);
    EXPECT_FALSE(ring.takesTap());
    // A new tilt starts slow again, not stopped.
    ring.reset();
    ring.begin(true);
    EXPECT_EQ(ring.delay(), 60);
    // The Duke's decay is less than half of the usual 0.00235, so the ring speeds up more gently
    // and lasts longer.
    EXPECT_DOUBLE_EQ(ring.decay(), 0.00105);
    EXPECT_FALSE(ring.stopped());
}

// ---- Banners, results and counters ----

TEST(JoustScore, TheBannerNamesTheLeaderAndPutsHisPointsFirst) {
    // The larger score comes first whoever holds it, so 2 against 6 reads "6-2". The last flag
    // turns lead and trail into win and lose, and a tie reads the same either way. The space after
    // "You trail" is part of the expected text.
    struct Row {
        int h, v;
        bool last;
        const char* gold;
        const char* silver;
    };
    const Row rows[] = {
        {3, 1, false, "You lead", "3-1"}, {1, 3, false, "You trail ", "3-1"}, {0, 0, false, "Both tied", "0-0"},
        {4, 3, true, "You win", "4-3"},   {2, 6, true, "You lose", "6-2"},    {3, 3, true, "Both tied", "3-3"},
    };
    for (const Row& r : rows) {
        const JoustScore::Banner b = JoustScore::banner(r.h, r.v, r.last);
        EXPECT_EQ(b.gold, r.gold) << r.h << "-" << r.v;
        EXPECT_EQ(b.silver, r.silver) << r.h << "-" << r.v;
    }
}

// A decided joust moves 100 gold per level, up for a win and down for a loss, while a draw gives
// 50 per level. At level 3 a loss is -300; at level 4 a draw is 200.
TEST(JoustScore, TheResultTextsAndGoldFollowTheScore) {
    struct Row {
        int h, v, level;
        const char* heading;
        const char* sub;
        int gold;
        const char* movement;
    };
    const Row rows[] = {
        {0, 0, 4, "It's a draw", "Neither knight scored a point.\n\nYou each won 200 gold.", 200, ""},
        {2, 2, 1, "It's a draw", "Both knights scored 2 points each.\n\nYou each won 50 gold.", 50, ""},
        {4, 3, 2, "You won the joust",
         "Over three glorious tilts, you have defeated Sir Mordred with a score of 4 points to 3.\n\nYou won 200 gold.",
         200, "RidingWonJoust"},
        {1, 3, 3, "You lost the joust",
         "Over three glorious tilts, Sir Mordred has defeated you with a score of 3 to 1.\n\nYou lost 300 gold.", -300,
         "RidingLostJoust"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.h) + "-" + std::to_string(r.v));
        const JoustScore::Result res = JoustScore::result(r.h, r.v, "Sir Mordred", r.level);
        EXPECT_EQ(res.heading, r.heading);
        EXPECT_EQ(res.subheading, r.sub);
        EXPECT_EQ(res.gold, r.gold);
        EXPECT_EQ(res.riderMovement, r.movement);
        // A draw does not count as won, and its rider movement is empty.
        EXPECT_EQ(res.riderWon, r.h > r.v);
    }
}

// The counters stand in the order total won, win streak, total lost, losing streak. A draw arrives
// as a victory that is not a true victory. Awards are given when a count equals the award's
// number, so ten losses earn one and eleven do not.
TEST(JoustScore, CountingMovesTheStreaksAndAwardsAtTheExactCounts) {
    using C = JoustScore::Counters;
    struct Row {
        const char* what;
        C before;
        bool victory, trueVictory;
        C after;
        std::vector<int> earned;  // achievement ids
    };
    const auto id = [](const Achievements::Entry& e) { return e.id(); };
    const Row rows[] = {
        {"first win", {0, 0, 0, 3}, true, true, {1, 1, 0, 0}, {id(Achievements::JOUSTING_WINS_1)}},
        {"fifth in a row", {7, 4, 2, 0}, true, true, {8, 5, 2, 0}, {id(Achievements::JOUSTING_WINSTREAK_5)}},
        {"tenth win, tenth in a row",
         {9, 9, 0, 0},
         true,
         true,
         {10, 10, 0, 0},
         {id(Achievements::JOUSTING_WINS_10), id(Achievements::JOUSTING_WINSTREAK_10)}},
        // A draw touches only the losing streak, and the win counts it leaves are not awarded again
        // unless they sit at an award's count.
        {"draw", {3, 2, 4, 2}, true, false, {3, 2, 4, 0}, {}},
        {"draw after the first win", {1, 1, 0, 0}, true, false, {1, 1, 0, 0}, {id(Achievements::JOUSTING_WINS_1)}},
        {"tenth loss",
         {5, 3, 9, 4},
         false,
         false,
         {5, 0, 10, 5},
         {id(Achievements::JOUSTING_LOSSES_10), id(Achievements::JOUSTING_LOSING_STREAK_5)}},
        {"eleventh loss", {5, 0, 10, 5}, false, false, {5, 0, 11, 6}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // count() changes the counters it is given, so it works on a copy and the row stays as
        // written.
        C c = r.before;
        std::vector<int> got;
        for (const auto& e : JoustScore::count(c, r.victory, r.trueVictory)) got.push_back(e.id());
        EXPECT_EQ(c.totalWon, r.after.totalWon);
        EXPECT_EQ(c.winStreak, r.after.winStreak);
        EXPECT_EQ(c.totalLost, r.after.totalLost);
        EXPECT_EQ(c.loseStreak, r.after.loseStreak);
        // The order matters too: the award for a total comes before the one for a streak.
        EXPECT_EQ(got, r.earned);
    }
}

}  // namespace
}  // namespace gld
