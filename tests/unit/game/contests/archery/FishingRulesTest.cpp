// The lake's outcome chain: what a cast catches, what it costs and what the visit remembers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/contests/FishingRules.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

// Holds what one visit to the lake works on: the knight, the visit's memory and the ids awarded so
// far. A cast changes all three and nothing resets them between casts, so a test that makes
// several casts sees them build up.
class FishingRulesTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        // The tome is shared by the whole process, so it is filled only when an earlier test has
        // not done it.
        if (tomeOfKnowledge::fishArray.empty()) tomeOfKnowledge::setupTome();
        knight = CharacterObject::create(true, "Tester");
        // Ten as the maximum makes one tenth of it equal to one point of hunger, which keeps the
        // sums in the tests plain.
        knight->currentHunger = 2;
        knight->maxHunger = 10;
    }
    void TearDown() override {
        // The knight is let go before the base fixture takes down what the test ran on.
        knight.reset();
        GameLoopTest::TearDown();
    }
    // Queues one catch's draws: the musing, the star, the poison, the fish and the eel.
    static void queueCatch(int response, int star, int poison, int fish, int eel) {
        // The order and the bounds must match those of the rules for a successful cast. A miss
        // draws only the first of these, the musing.
        Random& r = Random::rules();
        r.queueDraw(1, 6, response);
        r.queueDraw(1, 10, star);
        r.queueDraw(1, 20, poison);
        r.queueDraw(0, 17, fish);
        r.queueDraw(1, 100, eel);
    }
    FishingOutcome cast(int die, bool success) {
        return FishingRules::resolve(visit, *knight, die, success,
                                     [this](const Achievements::Entry& e) { awarded.push_back(e.id()); });
    }
    std::shared_ptr<CharacterObject> knight;
    FishingVisit visit;
    std::vector<int> awarded;
};

TEST_F(FishingRulesTest, EachCatchKindShowsItsWordsSoundsPictureAndPrize) {
    struct Case {
        const char* what;
        int die, star, poison, eel;
        const char* heading;
        const char* bodyStart;
        std::vector<std::string> sounds;
        int frame;
        double scale, hungerAfter;
        int starsGained, strengthGained;
        bool poisonedAfter;
    };
    // Two values follow the die. A plain fish adds a tenth of the maximum hunger for each pip, so
    // a 4 takes 2 to 6. The picture's scale fits 0.5 + 0.15 * die, 1.1 for a 4 and 0.65 for a 1. A
    // star needs both a 6 on the die and a 10 on the star draw, and a bad fish still feeds the
    // knight.
    const Case cases[] = {
        {"plain catch fills 10 % a pip",
         4,
         3,
         1,
         50,
         "You caught a fish!",
         "You reel in a small salmon. The fish wriggles",
         {"shovedB", "caughtFish"},
         1,
         1.1,
         6,
         0,
         0,
         false},
        {"a six laughs",
         6,
         9,
         1,
         50,
         "You caught a fish!",
         "You reel in an impressive salmon. ",
         {"jestA_1", "caughtFish"},
         1,
         1.4,
         8,
         0,
         0,
         false},
        {"fallen star on a six: 5 stars, never poisoned, hunger kept",
         6,
         10,
         20,
         100,
         "You caught a fallen star!",
         "Somewhat surprisingly",
         {"jestA_1", "caughtFish", "gotStar1"},
         3,
         1.4,
         2,
         5,
         0,
         false},
        {"a ten on the star draw without a six is a fish",
         5,
         10,
         1,
         50,
         "You caught a fish!",
         "You reel in a fair sized salmon. ",
         {"shovedB", "caughtFish"},
         1,
         1.25,
         7,
         0,
         0,
         false},
        {"bad fish",
         3,
         1,
         20,
         50,
         "You caught a fish!",
         "You reel in a laughably small salmon. You are feeling impulsive",
         {"hurtB_16", "caughtFish"},
         2,
         0.95,
         5,
         0,
         0,
         true},
        {"rainbow eel: stats up, hunger kept",
         2,
         1,
         1,
         100,
         "You caught a rare RAINBOW EEL!",
         "The rainbow eel",
         {"shovedB", "caughtFish"},
         4,
         0.8,
         2,
         0,
         1,
         false},
        {"a die of 1 (bear and luck) has an empty size word",
         1,
         1,
         1,
         50,
         "You caught a fish!",
         "You reel in  salmon. ",
         {"shovedB", "caughtFish"},
         1,
         0.65,
         3,
         0,
         0,
         false},
    };
    for (const Case& c : cases) {
        // Poison and the counters live in the visit, so a new one keeps the bad fish row from
        // changing the pictures and sounds of the rows after it.
        visit = {};
        knight->currentHunger = 2;
        // Stars and strength are carried from row to row, so the gains are measured as
        // differences.
        const int stars = knight->stars, strength = knight->baseStrength;
        queueCatch(2, c.star, c.poison, 10, c.eel);
        const FishingOutcome o = cast(c.die, true);
        EXPECT_EQ(o.heading, c.heading) << c.what;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(o.body.rfind(c.bodyStart, 0), 0u) << c.what << ": " << o.body;
        EXPECT_EQ(o.sounds, c.sounds) << c.what;
        EXPECT_EQ(o.fishFrame, c.frame) << c.what;
        EXPECT_DOUBLE_EQ(o.fishScale, c.scale) << c.what;
        EXPECT_NEAR(knight->currentHunger, c.hungerAfter, 1e-9) << c.what;
        EXPECT_EQ(knight->stars - stars, c.starsGained) << c.what;
        EXPECT_EQ(knight->baseStrength - strength, c.strengthGained) << c.what;
        EXPECT_EQ(visit.poisoned, c.poisonedAfter) << c.what;
        EXPECT_EQ(o.eyes, Eyes::HAPPY) << c.what;
        EXPECT_EQ(o.mouth, Mouth::BIG_SMILE) << c.what;
        EXPECT_EQ(Random::rules().queuedDraws(), c.star == 10 && c.die == 6 ? 1u : 0u)
            << c.what << ": a star draws no eel";
        // The star row leaves its eel draw in the queue, where the next row's first draw would
        // meet it.
        Random::rules().clearQueuedDraws();
    }
}

TEST_F(FishingRulesTest, TheTextsJoinAsTheGameWritesThem) {
    queueCatch(1, 1, 1, 0, 50);
    const FishingOutcome plain = cast(6, true);
    // The first draw picks the preparation and the fish draw of 0 the rainbow trout. Hunger goes
    // from 2 to 8, which reads as well fed.
    EXPECT_EQ(plain.body, "You reel in an impressive rainbow trout. " + FishingRules::preparation(1) + " you feel " +
                              "well fed.\n\nOne hour passes. You are wide awake.");
    queueCatch(1, 10, 1, 0, 50);
    const FishingOutcome star = cast(6, true);
    Random::rules().clearQueuedDraws();  // a star draws no eel
    EXPECT_NE(star.body.find("nonetheless!.\n\nOne hour passes. You are "), std::string::npos) << star.body;
    for (int r = 1; r <= 6; ++r) {
        // Put back to 5 before each miss, so that the same closing words are expected for all six
        // musings.
        knight->currentHunger = 5;
        Random::rules().queueDraw(1, 6, r);
        const FishingOutcome miss = cast(0, false);
        EXPECT_EQ(miss.heading, "You caught nothing.");
        EXPECT_EQ(miss.body, FishingRules::musing(r) + "\nYou are slightly hungry and wide awake.") << r;
        EXPECT_EQ(miss.fishFrame, 0);
        // Musing 1 is the only one of the six that sets a speed target; the others leave -1.
        EXPECT_EQ(miss.speedTarget, r == 1 ? 1 : -1) << r;
        EXPECT_EQ(miss.sounds.size(), 1u);
        EXPECT_EQ(miss.sounds[0].rfind("restB_", 0), 0u);
    }
    // The comma operator queues the draw before the cast runs inside the same initialiser.
    const FishingOutcome sad = (Random::rules().queueDraw(1, 6, 4), cast(2, false));
    EXPECT_EQ(sad.eyes, Eyes::ANGRY);
    EXPECT_EQ(sad.mouth, Mouth::SMIRK);
    for (int r = 1; r <= 6; ++r) {
        const std::string& p = FishingRules::preparation(r);
        // The preparations end differently because the sentence carries on after them, and the
        // second one even brings its own trailing space. Joining code has to allow for that.
        const std::string ends[] = {",", "After your snack, ", "and", ",", "Soon after,", "After your meal,"};
        const std::string& e = ends[r - 1];
        EXPECT_EQ(p.compare(p.size() - e.size(), e.size(), e), 0) << r << ": " << p;
    }
}

TEST_F(FishingRulesTest, PoisonLastsTheVisitUntilAnEel) {
    // The poison draw of 20 makes this a bad fish. The later catches draw 1, so any poison seen
    // after this comes from the visit.
    queueCatch(3, 1, 20, 4, 50);
    cast(4, true);
    ASSERT_TRUE(visit.poisoned);
    queueCatch(3, 10, 1, 4, 50);
    const FishingOutcome star = cast(6, true);
    EXPECT_TRUE(star.fallenStar);
    EXPECT_EQ(star.fishFrame, 2) << "a star caught while poisoned shows the poisoned picture";
    EXPECT_EQ(star.sounds.front(), "hurtB_16");
    Random::rules().clearQueuedDraws();  // a star draws no eel
    Random::rules().queueDraw(1, 6, 2);
    cast(1, false);
    EXPECT_TRUE(visit.poisoned) << "a miss does not cure";
    // An eel draw of 100 catches the rainbow eel, which ends the poisoning and shows its own
    // picture, not the poisoned one.
    queueCatch(3, 1, 1, 4, 100);
    const FishingOutcome eel = cast(3, true);
    EXPECT_TRUE(eel.rainbowEel);
    EXPECT_FALSE(visit.poisoned);
    EXPECT_EQ(eel.fishFrame, 4);
    // The whole list is compared, so the fish, the star and the miss before the eel must have
    // awarded nothing.
    EXPECT_EQ(awarded, (std::vector<int>{Achievements::CATCH_RAINBOW_EEL.id()}));
}

TEST_F(FishingRulesTest, TheFoodComaCountsCatchesAtFullHungerAndAMissDoesNotBreakIt) {
    const std::string coma = "\n\nYour belly is so feel you are starting to feel like you're in a food coma.";
    auto ends = [&coma](const std::string& s) {
        return s.size() >= coma.size() && s.compare(s.size() - coma.size(), coma.size(), coma) == 0;
    };
    // From 9 a catch with a 5 reaches the maximum of 10, so it counts as overeating. The coma text
    // waits for the second such catch, and the miss between them leaves the count at 1.
    knight->currentHunger = 9;
    queueCatch(2, 1, 1, 3, 50);
    EXPECT_FALSE(ends(cast(5, true).body));
    EXPECT_EQ(visit.overeaten, 1);
    Random::rules().queueDraw(1, 6, 2);
    EXPECT_FALSE(ends(cast(2, false).body));
    EXPECT_EQ(visit.overeaten, 1);
    queueCatch(2, 1, 1, 3, 50);
    EXPECT_TRUE(ends(cast(5, true).body));
    EXPECT_EQ(visit.overeaten, 2);
    // From 1 a catch with a 2 leaves hunger at 3, well below full.
    knight->currentHunger = 1;
    queueCatch(2, 1, 1, 3, 50);
    cast(2, true);
    EXPECT_EQ(visit.overeaten, 0) << "a catch that leaves hunger below full resets the count";
    // The eel does not feed the knight, so hunger has to be full already for the catch to count.
    knight->currentHunger = 10;
    queueCatch(2, 1, 1, 3, 100);
    cast(2, true);
    EXPECT_EQ(visit.overeaten, 1) << "an eel at full hunger is the first of two";
}

TEST_F(FishingRulesTest, StreaksAndLifetimeTotalsAwardWhenTheyReachTheirValueExactly) {
    // Two short of 10 fish and 100 meals, so both awards fall on the second catch. The streak
    // awards come on the fifth and tenth. The eleventh catch has every counter past its value and
    // must add nothing.
    knight->totalFishCaught = 8;
    knight->totalMealsEaten = 98;
    for (int i = 0; i < 11; ++i) {
        queueCatch(2, 1, 1, 3, 50);
        cast(3, true);
    }
    const std::vector<int> catches = {Achievements::CATCH_10_FISH.id(), Achievements::EAT_100_MEALS.id(),
                                      Achievements::FISHING_CATCH_5.id(), Achievements::FISHING_CATCH_10.id()};
    // Sorted because two awards come from the same catch and their order is not what is tested. A
    // repeated award would still make the lists differ.
    std::vector<int> sorted = awarded, want = catches;
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    awarded.clear();
    // The first miss ends the run of catches, and the fifth and tenth misses in a row bring the
    // two awards, here in that order.
    for (int i = 0; i < 10; ++i) {
        Random::rules().queueDraw(1, 6, 2);
        cast(0, false);
    }
    EXPECT_EQ(visit.fishCaughtInARow, 0);
    EXPECT_EQ(awarded, (std::vector<int>{Achievements::FISHING_MISS_5.id(), Achievements::FISHING_MISS_10.id()}));
}

}  // namespace
}  // namespace gld
