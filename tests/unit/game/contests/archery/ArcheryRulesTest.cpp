// The archery duel's numbers and words: stakes, the opponent's aim, flight, captions and results.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/contests/ArcheryRules.h"
#include "platform/base/Random.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

using ArcheryRulesTest = testsupport::GameLoopTest;

TEST_F(ArcheryRulesTest, StakesAndMetres) {
    // The pairs fit half the level rounded down, plus one: level 3 gives 1 + 1 = 2 and level 49
    // gives 24 + 1 = 25.
    const int stakes[][2] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {49, 25}, {50, 26}};
    for (const auto& s : stakes) EXPECT_EQ(ArcheryRules::stake(s[0]), s[1]) << "level " << s[0];
    struct M {
        double units, metres;
        const char* text;
    };
    // The rows fit 0.015 metres to the unit, rounded to a tenth: 820 gives 12.3, 10 gives 0.15 and
    // so 0.2, and 3.3 gives 0.0495 and so 0. The text leaves out the decimals of a whole number,
    // "12" and not "12.0".
    const M ms[] = {{820, 12.3, "12.3"}, {800, 12, "12"}, {20, 0.3, "0.3"}, {10, 0.2, "0.2"}, {3.3, 0, "0"}};
    for (const M& m : ms) {
        EXPECT_DOUBLE_EQ(ArcheryRules::metres(m.units), m.metres) << m.units;
        EXPECT_EQ(ArcheryRules::numberText(ArcheryRules::metres(m.units)), m.text) << m.units;
    }
}

TEST_F(ArcheryRulesTest, TheOpponentAlwaysShootsUpAndTowardsTheApple) {
    struct Case {
        double appleX, opponentX;
        int arrows, angleDraw, jitter;
    };
    const Case cases[] = {{1000, 500, 3, 23, -3}, {500, 1000, 2, 44, 2}, {1000, 500, 1, 45, 1}, {300, 2000, 3, 30, 0}};
    for (const Case& c : cases) {
        // Both draws are queued with the bounds the rules ask for, so the aim is fixed: first the
        // angle in degrees, then a jitter of at most the number of arrows either way.
        Random::rules().queueDraw(45, 22, c.angleDraw);
        Random::rules().queueDraw(-c.arrows, c.arrows, c.jitter);
        const ArcheryPull p = ArcheryRules::opponentAim(c.appleX, c.opponentX, c.arrows);
        // The pull is 0.12 of the distance to the apple plus the jitter. With 500 units between
        // them and a jitter of -3 that is 60 - 3 = 57.
        const double length = std::fabs(c.appleX - c.opponentX) * 0.12 + c.jitter;
        EXPECT_NEAR(std::hypot(p.dx, p.dy), length, 1e-9);
        // The y axis grows downwards, so a shot that climbs has a negative dy.
        EXPECT_LT(p.dy, 0) << "upwards";
        EXPECT_EQ(p.dx > 0, c.appleX > c.opponentX) << "towards the apple";
        // Taking dx without its sign folds shots to the left onto those to the right, so one
        // formula checks the drawn angle for both sides.
        EXPECT_NEAR(std::atan2(-p.dy, std::fabs(p.dx)) * 180 / std::numbers::pi, c.angleDraw, 1e-9);
        EXPECT_EQ(Random::rules().queuedDraws(), 0u) << "the angle is drawn before the jitter";
    }
    // With the stream, the reversed bounds give 23 to 44 (45 only for an exact 0) and the jitter
    // stays within the arrows left.
    for (int i = 0; i < 400; ++i) {
        const ArcheryPull p = ArcheryRules::opponentAim(2000, 1000, 1);
        const double deg = std::atan2(-p.dy, p.dx) * 180 / std::numbers::pi;
        EXPECT_GE(deg, 23 - 1e-9);
        EXPECT_LE(deg, 45 + 1e-9);
        // The distance of 1000 gives 120, and with one arrow left the jitter is at most 1 either
        // way.
        EXPECT_NEAR(std::hypot(p.dx, p.dy), 120, 1 + 1e-9);
    }
}

TEST_F(ArcheryRulesTest, LaunchSpeedGravityAndTheImagesTurn) {
    const ArrowFlight tap = ArcheryRules::launch({0, 0}, 10, 20);
    EXPECT_DOUBLE_EQ(tap.vx, 5) << "a tap on the knight's own point shoots right at the weakest speed";
    EXPECT_DOUBLE_EQ(tap.vy, 0);
    // The pull sets both speed and direction. Its unit vector is (-96, -128) / 160 = (-0.6, -0.8),
    // which at speed 15 gives (-9, -12).
    const ArrowFlight pulled = ArcheryRules::launch({-96, -128}, 0, 0);  // length 160: speed 15
    EXPECT_NEAR(std::hypot(pulled.vx, pulled.vy), 15, 1e-9);
    EXPECT_NEAR(pulled.vx, -9, 1e-9);
    EXPECT_NEAR(pulled.vy, -12, 1e-9);
    ArrowFlight a = pulled;
    // One step adds 0.2 to vy and then moves the arrow by the new speed. Moving first would leave
    // y at -12.
    ArcheryRules::step(a);
    EXPECT_NEAR(a.vy, -11.8, 1e-9) << "gravity comes before the move";
    EXPECT_NEAR(a.y, -11.8, 1e-9);
    EXPECT_NEAR(a.x, -9, 1e-9);
    EXPECT_EQ(a.life, 1);
    EXPECT_NEAR(ArcheryRules::rotation(1, 1), std::numbers::pi / 4, 1e-12);
    // An arrow flying left has half a turn taken off its angle, so 135 degrees becomes -45.
    EXPECT_NEAR(ArcheryRules::rotation(-1, 1), 3 * std::numbers::pi / 4 - std::numbers::pi, 1e-12);
}

// The first distance is the player's and the second the opponent's, and the smaller one leads.
// 10000 is the value of a side that has no arrow counted yet, so it gets a prompt and not a
// distance.
TEST_F(ArcheryRulesTest, RoundCaptionsAndScoreStripLines) {
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(ArcheryRules::roundCaption(1, 10000, 10000), P("First round", "Hit the Apple!"));
    EXPECT_EQ(ArcheryRules::roundCaption(2, 4.5, 4.5), P("Second round", "you are winning")) << "a tie is winning";
    EXPECT_EQ(ArcheryRules::roundCaption(3, 4.6, 4.5), P("Final round", "you are losing"));
    EXPECT_EQ(ArcheryRules::heroClosestText(10000), "Tap/drag your knight to aim and fire!");
    EXPECT_EQ(ArcheryRules::villainClosestText(10000), "Yet to shoot");
    EXPECT_EQ(ArcheryRules::heroClosestText(12), "Closest arrow: 12m");
    EXPECT_EQ(ArcheryRules::villainClosestText(0.3), "Closest arrow: 0.3m");
}

TEST_F(ArcheryRulesTest, TheNearerArrowWinsATieIsThePlayersAndAHitAppleDecides) {
    using H = ArcheryRules::Hit;
    struct Case {
        double hero, villain;
        H hit;
        bool won;
    };
    // Hits are looked at before distances: the rows with 0.3 on both sides would be a tie and so
    // the player's, yet the apple hit by the opponent turns the result. With no arrow counted on
    // either side, 10000 against 10000 is a tie like the others.
    const Case cases[] = {
        {1.2, 3.4, H::None, true},
        {3.4, 1.2, H::None, false},
        {2.5, 2.5, H::None, true},
        {10000, 10000, H::None, true},
        // The opponent's apple at 19.9 units rounds to 0.3 m, as the player's miss at 20 units.
        {0.3, 0.3, H::Villain, false},
        {0.3, 0.3, H::Hero, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcheryRules::victory(c.hero, c.villain, c.hit), c.won) << c.hero << " vs " << c.villain;
}

TEST_F(ArcheryRulesTest, ResultTextsAndStarsForEachEnding) {
    struct Case {
        bool victory, bullseye;
        double hero, villain;
        int level, stars;
        const char* heading;
        const char* text;
    };
    // Stars are the stake of the level, negative on a loss. The player's bullseye adds one: level
    // 3 stakes 2 and pays 3. The opponent's bullseye costs no more than the stake, so level 2
    // takes 2. Without a bullseye the text also gives the gap between the two distances, 5.5 - 3.2
    // = 2.3.
    const Case cases[] = {
        {true, false, 3.2, 5.5, 1, 1, "A masterful performance!",
         "At 3.2m, your arrow was closest to the apple by 2.3m.\n\nSir Bob hands over 1 stars."},
        {true, true, 0, 10000, 3, 3, "Bullseye!",
         "By being the first to hit the apple, you have proven unbeatable and so you win an extra star!\n\nSir Bob "
         "hands "
         "over 3 stars."},
        {false, false, 7, 2.5, 50, -26, "You have been outmatched this day.",
         "At 2.5m, Sir Bob's arrow was closest to the apple by 4.5m.\n\nYou hand over 26 stars."},
        {false, true, 7, 0, 2, -2, "Sir Bob hit the apple!",
         "By being the first to hit the apple, Sir Bob defeated you in the archery on this day.\n\nYou hand over 2 "
         "stars to the skilled marksman."},
    };
    for (const Case& c : cases) {
        const ArcheryResult r = ArcheryRules::result(c.victory, c.bullseye, c.hero, c.villain, "Sir Bob", c.level);
        EXPECT_EQ(r.heading, c.heading);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.stars, c.stars) << c.heading;
    }
}

TEST_F(ArcheryRulesTest, CountersAndTheirAchievements) {
    auto knight = CharacterObject::create(true, "Tester");
    std::vector<int> got;
    auto award = [&got](const Achievements::Entry& e) { got.push_back(e.id()); };
    // Each counter stands one short of its award, so a single win with a bullseye takes the streak
    // to 5 and the wins to 10. The losing streak of 3 is there to show that a win clears it.
    knight->archeryWinningStreak = 4;
    knight->totalArcheryWon = 9;
    knight->archeryLosingStreak = 3;
    ArcheryRules::tally(*knight, true, true, award);
    // The list is compared in order, so the awards must come as total, streak, bullseye.
    EXPECT_EQ(got, (std::vector<int>{Achievements::ARCHERY_WINS_10.id(), Achievements::ARCHERY_WINSTREAK_5.id(),
                                     Achievements::ARCHERY_BULLSEYES_1.id()}));
    EXPECT_EQ(knight->archeryLosingStreak, 0);
    got.clear();
    knight->totalArcheryLost = 49;
    // Set again because the win above put it back to 0. This loss makes it 5 and the total 50.
    knight->archeryLosingStreak = 4;
    ArcheryRules::tally(*knight, false, true, award);
    EXPECT_EQ(got,
              (std::vector<int>{Achievements::ARCHERY_LOSSES_50.id(), Achievements::ARCHERY_LOSING_STREAK_5.id()}));
    EXPECT_EQ(knight->archeryWinningStreak, 0);
    EXPECT_EQ(knight->archeryBullseyes, 1) << "an opponent's bullseye is not the player's";
}

}  // namespace
}  // namespace gld
