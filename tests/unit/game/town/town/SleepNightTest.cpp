/*
 * Checks a night's sleep in the square, the woods or the tavern, numbered 1 to 3 by sleepQuality:
 * robbery, texts, hunger, fatigue, luck, dreams and the step to the next day. The night helper
 * sets the place and the gold, queues the draws in the order robbery roll, stolen amount, dream,
 * and calls SleepNight::sleep, which changes the knight and returns a Night with what there is to
 * show. The astronomer's catch is a separate call with its own draws. One knight lasts through
 * each test, so the tables reset what they depend on or compare with values read just before.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfTime.h"
#include "game/town/SleepNight.h"
#include "support/TraceCapture.h"
#include "unit/game/town/town/TownRulesTestSupport.h"

namespace gld::towntest {
namespace {

class SleepNightTest : public TownRulesTest {
protected:
    // Sleeps one night with its draws fixed. An amount of -1 means that no robbery is expected, so
    // no amount is queued; 0 is a real amount and does get queued.
    SleepNight::Night night(int quality, int gold, int roll, int amount = -1, int dream = 2) {
        knight->sleepQuality = quality;
        knight->gold = gold;
        queue(1, 10, roll);
        if (amount >= 0) {
            const double share = quality == 1 ? 0.5 : quality == 2 ? 0.33 : 0.05;
            const double low = quality == 3 ? 0.025 : 0.05;
            // The amount is drawn between two shares of the purse, with fractions cut off. For
            // 1000 gold the square gives 50 to 500 and the woods 50 to 330; for 10 gold the square
            // gives 0 to 5.
            queue(static_cast<int>(gold * low), static_cast<int>(gold * share), amount);
        }
        queue(1, 10, dream);
        return SleepNight::sleep(*knight);
    }
};

TEST_F(SleepNightTest, WhoIsRobbedWhereAndOfHowMuch) {
    struct Case {
        int quality;
        int follower;  // 0: none beyond the squire
        int gold, roll;
        int amount;  // the drawn amount; -1: no robbery
    };
    // Rows come in pairs around each limit, and a roll equal to the limit still robs. Noise raises
    // the limit by a fifth: 8 becomes 9.6, so 9 robs and 10 does not, and 5 becomes 6, so 6 robs
    // and 7 does not.
    const Case cases[] = {
        {1, 0, 1000, 8, 400},  // the square: robbed up to 8
        {1, 0, 1000, 9, -1},
        {2, 0, 1000, 5, 123},  // the woods: up to 5
        {2, 0, 1000, 6, -1},
        {1, Entourage::HERALD, 1000, 9, 300},  // noise: 9.6
        {1, Entourage::HERALD, 1000, 10, -1},
        {2, Entourage::PORTLY_CHILD, 1000, 6, 50},  // 6
        {2, Entourage::PORTLY_CHILD, 1000, 7, -1},
        {1, Entourage::STRONGMAN, 1000, 1, -1},  // a guard: never
        {2, 0, 0, 1, -1},                        // no gold: never
        {3, Entourage::HERALD, 1000, 1, -1},     // the tavern room: never reached
        {1, 0, 10, 1, 0},                        // 10 gold: 0..5 taken, a 0 still robbed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(c.quality) + " follower " + std::to_string(c.follower) + " roll " +
                     std::to_string(c.roll));
        // The follower of the row before is still in the first slot, so a row without one puts the
        // squire there to replace him.
        if (c.follower) activeFollowers({c.follower});
        else activeFollowers({Entourage::SQUIRE});
        const SleepNight::Night n = night(c.quality, c.gold, c.roll, c.amount);
        // The flag is checked apart from the amount because a theft of 0 gold still counts as a
        // robbery.
        EXPECT_EQ(n.robbed, c.amount >= 0);
        EXPECT_EQ(n.goldRobbed, c.amount >= 0 ? c.amount : 0);
        EXPECT_EQ(knight->gold, c.gold - (c.amount >= 0 ? c.amount : 0));
        // An empty queue shows that the robbery roll and the dream are drawn even for a guarded
        // knight, an empty purse or the tavern, while the amount is drawn only in a robbery.
        EXPECT_EQ(queued(), 0u);
        Random::rules().clearQueuedDraws();
    }
}

TEST_F(SleepNightTest, TheWakeTextsNameTheStolenGoldWithCommas) {
    struct Case {
        int quality, gold, roll, amount;
        const char* text;
    };
    // A roll of 9 is above the limit in the square and the woods, and a 1 is below it. The stolen
    // sums fit their ranges for 100000 gold: 12345 lies within 5000 to 50000, and 5000 is the
    // lowest the woods allow.
    const Case cases[] = {
        {1, 10, 9, -1,
         "The town guards rouse you to your feet.\n'You cannot stay here, Sir Zuvuze. Find a tavern or go sleep in the "
         "woods!'"},
        {1, 100000, 1, 12345,
         "You come to your senses some hours later, disoriented and groggy. Much to your chagrin you find you have "
         "been "
         "ROBBED!\nThieves stole 12,345 gold from you while you slept."},
        {2, 10, 9, -1,
         "You wake up, cold and disgruntled. Other than that you are unscathed and ready to face the day again."},
        {2, 100000, 1, 5000,
         "You wake up, cold and hungry. Even worse, you find you have been ROBBED!\nIn the night, thieves stole 5,000 "
         "gold from you while you slept."},
        {3, 100000, 1, -1,
         "You wake up feeling refreshed. Sunlight shines through the window and you rise again and don your armour."},
    };
    const char* headings[] = {"ou fall asleep in the town square!", "ou fall asleep in the woods.",
                              "ou fall asleep in the tavern."};
    const char* music[] = {"JailJingle2", "Sleep_Outdoors", "Sleep_Indoors"};
    for (const Case& c : cases) {
        const SleepNight::Night n = night(c.quality, c.gold, c.roll, c.amount);
        EXPECT_EQ(n.wakeText, c.text);
        EXPECT_EQ(n.firstLetter, "Y");
        // Places count from 1 and the arrays from 0. The headings lack their first letter because
        // the night returns it separately.
        EXPECT_EQ(n.heading, headings[c.quality - 1]);
        EXPECT_EQ(n.music, music[c.quality - 1]);
    }
}

TEST_F(SleepNightTest, HungerFatigueLuckAndTheNextDayAtSix) {
    struct Case {
        int quality;
        double hunger, fatigue;  // before
        double hungerAfter, fatigueAfter;
    };
    // The percentages are parts of a full scale of 10, not of the present value. In the square 0.5
    // - 1 would be -0.5 and stops at 0, while fatigue goes from 3 to 5; in the woods 6 - 2 gives 4
    // and 3 + 5 gives 8.
    const Case cases[] = {
        {1, 0.5, 3, 0, 5},    // the square: -10 % hunger (clamped at 0), +20 % fatigue
        {2, 6, 3, 4, 8},      // the woods: -20 %, +50 %
        {3, 1, 0.2, 10, 10},  // the tavern room: both full
    };
    for (const Case& c : cases) {
        knight->currentHunger = c.hunger;
        knight->currentFatigue = c.fatigue;
        knight->currentHour = 22;
        tomeOfTime::currentHour = 22;
        knight->hoursPassed = 5;
        // Days and luck add up over the rows, so they are read anew before each night and only the
        // difference is checked.
        const int days = knight->totalDays, luck = knight->luck;
        const SleepNight::Night n = night(c.quality, 0, 10);
        EXPECT_DOUBLE_EQ(knight->currentHunger, c.hungerAfter) << c.quality;
        EXPECT_DOUBLE_EQ(knight->currentFatigue, c.fatigueAfter) << c.quality;
        EXPECT_EQ(knight->luck - luck, c.quality);
        EXPECT_EQ(knight->totalDays, days + 1);
        EXPECT_EQ(knight->currentHour, 6);
        EXPECT_EQ(knight->hoursPassed, 0);
        // Sleeping puts the knight's own place back to 0, so the returned night is where the place
        // can still be read.
        EXPECT_EQ(knight->sleepQuality, 0);
        EXPECT_EQ(n.quality, c.quality);
        // No hours are spent: the clock's hour is the waking button's business.
        EXPECT_EQ(tomeOfTime::currentHour, 22);
    }
}

TEST_F(SleepNightTest, TheDreamLineByRollAndPlace) {
    struct Case {
        int quality, dream;
        const char* starts;
    };
    const Case cases[] = {
        {1, 9, "You are too tired to even dream. [+1 LUCK ]"},
        {2, 1, "What strange things you dream of you cannot say. [+2 LUCK ]"},
        {2, 3, "You do not dream this night. [+2 LUCK ]"},
        {3, 5, "You dream of "},
        {3, 10, "You have "},
    };
    for (const Case& c : cases) {
        // With no gold and a roll of 10 there is no robbery, which leaves the dream draw as the
        // only thing that varies besides the place.
        const SleepNight::Night n = night(c.quality, 0, 10, -1, c.dream);
        EXPECT_EQ(n.dreamText.rfind(c.starts, 0), 0u) << n.dreamText;
        // The last nine characters are exactly the sign, the digit and the closing words, such as
        // \"+2 LUCK ]\", so the luck gained must equal the place's number in every dream.
        EXPECT_EQ(n.dreamText.substr(n.dreamText.size() - 9), "+" + std::to_string(c.quality) + " LUCK ]");
        if (c.dream >= 8 && c.quality > 1) {
            EXPECT_NE(n.dreamText.find(" dreams of "), std::string::npos);
        }
    }
}

TEST_F(SleepNightTest, FollowersAndYoungKnightsMessagesInOrder) {
    activeFollowers({Entourage::STRONGMAN, Entourage::HERALD});
    knight->characterLevel = 4;
    // A roll of 1 would rob an unguarded knight in the woods. No amount is queued, since the
    // strongman prevents it, and with him there the herald's noise is not reported either.
    SleepNight::Night n = night(2, 1000, 1);
    ASSERT_EQ(n.messages.size(), 2u);
    EXPECT_EQ(n.messages[0], "The Strongman stands guard over you tonight.");
    EXPECT_EQ(n.messages[1], "Noble Deed Cards have been reset.");
    EXPECT_TRUE(n.sounds.empty());
    // A list of one also cuts the active slots to one, so the herald now takes the strongman's
    // place and nobody stands guard. At level 5 the card message is gone as well.
    activeFollowers({Entourage::HERALD});
    knight->characterLevel = 5;
    n = night(1, 0, 1);
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0], "The Herald keeps laughing and joking around. He is making a lot of noise...");
    EXPECT_EQ(n.sounds, std::vector<std::string>{"jestB_1"});
}

TEST_F(SleepNightTest, APlaceThatIsNoPlaceIsTracedAndReadAsTheNearest) {
    TraceCapture traces;
    // 0 and -3 lie below the places and read as 1, 4 and 99 lie above and read as 3; each night
    // leaves one trace.
    for (int bad : {0, -3, 4, 99}) {
        const SleepNight::Night n = night(bad, 0, 10);
        EXPECT_EQ(n.quality, bad < 1 ? 1 : 3);
    }
    EXPECT_EQ(traces.count("is not a place to sleep"), 4);
}

TEST_F(SleepNightTest, TheAstronomersCatchGrowsWithTheLevel) {
    EXPECT_EQ(SleepNight::astronomer(*knight), "");
    activeFollowers({Entourage::ASTRONOMER});
    // 49 is the highest draw that catches nothing; the rows below use 50, the lowest that does.
    queue(1, 100, 49);
    EXPECT_EQ(SleepNight::astronomer(*knight), "The Astronomer did not find any falling stars tonight.");
    struct Case {
        int level, low, high;
    };
    // The bounds agree with the level divided by 10 and by 5 in whole numbers: level 9 gives 0 to
    // 1, level 50 gives 5 to 10. One star is added to the draw, so the top draw at level 50 brings
    // 11.
    for (const Case& c : {Case{4, 0, 0}, Case{9, 0, 1}, Case{10, 1, 2}, Case{50, 5, 10}}) {
        knight->characterLevel = c.level;
        const int stars = knight->stars;
        queue(1, 100, 50);
        // Even the range 0 to 0 at level 4 is drawn, as the empty queue at the end of the pass
        // requires.
        queue(c.low, c.high, c.high);
        EXPECT_EQ(SleepNight::astronomer(*knight),
                  "The Astronomer caught " + std::to_string(1 + c.high) + " falling stars for you!");
        EXPECT_EQ(knight->stars - stars, 1 + c.high);
        EXPECT_EQ(queued(), 0u) << c.level;
    }
}

}  // namespace
}  // namespace gld::towntest
