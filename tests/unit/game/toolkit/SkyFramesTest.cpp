/*
 * Checks how Sky::chooseFrames turns the hour, weather, menu, arena and knight into frame numbers,
 * without putting a sky on a stage. The knight is passed in, while the rest is read from globals
 * that each test sets first. Choosing can also write: the rainbow and the outro change or silence
 * the weather, so a test that loops over such cases has to reset it. Where a frame is picked at
 * random, the tests call repeatedly and check the range.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/GlobalVars.h"
#include "game/toolkit/Sky.h"
#include "game/tomes/tomeOfTime.h"
#include "platform/base/Random.h"

#include "support/CountingWeather.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class SkyFrames : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        GlobalVars::currentMenuName = "TownMenu";
        GlobalVars::arenaNumber = 0;
        tomeOfTime::useWeatherOutlet(std::make_shared<testsupport::CountingWeather>(nullptr, &stops));
        Random::seedAll(3);
    }
    void knight(Sky::Player p) { player = p; }
    // The frames for the knight given (none until knight() is called).
    Sky::Frames frames() const { return Sky::chooseFrames(player); }
    // GoogleTest builds a new fixture for each test, so every test starts without a knight.
    std::optional<Sky::Player> player;
    int stops = 0;
};

TEST_F(SkyFrames, HourPicksFrameBackgroundAndSunOrMoon) {
    struct Case {
        int hour;
        int frame;
        int bg;
    };
    // Hour 0 shares frame 1 with hour 1, and the second background starts at hour 20.
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {7, 7, 1}, {19, 19, 1}, {20, 20, 2}, {23, 23, 2}};
    for (const auto& c : cases) {
        tomeOfTime::currentHour = c.hour;
        for (int i = 0; i < 30; ++i) {
            const auto f = frames();
            EXPECT_EQ(f.hour, c.frame);
            EXPECT_EQ(f.background, c.bg);
            // Each hour frame owns ten sun or moon frames: frame 7 has 71..80, and frame 1 has
            // 11..20.
            EXPECT_GE(f.sunAndMoon, c.frame * 10 + 1);
            EXPECT_LE(f.sunAndMoon, c.frame * 10 + 10);
            EXPECT_EQ(f.moon > 0, f.sunAndMoon >= Sky::kFirstMoonFrame);
        }
    }
}

TEST_F(SkyFrames, CloudsFollowTheWeather) {
    // No knight is set, so the fair maiden cannot replace the weather and each value passes
    // straight through.
    for (int w = 1; w <= 16; ++w) {
        tomeOfTime::currentWeather = w;
        EXPECT_EQ(frames().clouds, w);
    }
}

TEST_F(SkyFrames, SpecialSkiesInOrderOfPrecedence) {
    struct Case {
        const char* menu;
        int arena;
        Sky::Player player;
        int hour;
        int lo;
        int hi;
    };
    // The player's values are celebration, gladiator, fair maiden and days, in that order. Arena 5
    // changes the sky only in ArenaMenu and BattleIntroMenu.
    const Case cases[] = {
        {"CastleMenu", 0, {true, true, false, 1}, 9, 20, 22},  // celebration beats the gladiator
        {"TownMenu", 0, {true, false, false, 1}, 9, 9, 9},     // celebration only at the castle
        {"TownMenu", 0, {false, true, true, 1}, 9, 24, 24},    // gladiator
        {"ArenaMenu", 5, {false, true, false, 1}, 9, 24, 24},  // gladiator beats the graveyard
        {"ArenaMenu", 5, {}, 9, 17, 20},
        {"BattleIntroMenu", 5, {}, 9, 17, 20},
        {"ArenaMenu", 4, {}, 9, 9, 9},
        {"JoustMenu", 5, {}, 9, 9, 9},
    };
    for (const auto& c : cases) {
        GlobalVars::currentMenuName = c.menu;
        GlobalVars::arenaNumber = c.arena;
        knight(c.player);
        tomeOfTime::currentHour = c.hour;
        std::set<int> seen;
        // The set is sorted, so its ends are the lowest and highest frame seen. Sixty picks from
        // at most four frames make it very likely that both ends turn up, and the seed keeps the
        // outcome repeatable.
        for (int i = 0; i < 60; ++i) seen.insert(frames().hour);
        EXPECT_EQ(*seen.begin(), c.lo) << c.menu << " arena " << c.arena;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.menu << " arena " << c.arena;
    }
}

TEST_F(SkyFrames, GladiatorSkyIsNightWithTheMoon) {
    knight({false, true, false, 5});
    const auto f = frames();
    // The gladiator's frame is 24, which counts as night whatever the current hour is.
    EXPECT_EQ(f.background, 2);
    EXPECT_EQ(f.moon, 5);
}

TEST_F(SkyFrames, FairMaidenBringsTheRainbowOnlyByDayAndNotWithTheGladiator) {
    struct Case {
        int hour;
        bool gladiator;
        int weather;
        bool silenced;
    };
    // The rainbow, weather 16, replaces weather 3 from hour 7 to hour 16 inclusive; hours 6 and 17
    // lie just outside.
    const Case cases[] = {
        {7, false, 16, true}, {16, false, 16, true}, {17, false, 3, false}, {6, false, 3, false}, {9, true, 3, false}};
    for (const auto& c : cases) {
        // Choosing frames may have left 16 here in the previous case, so the weather is set again
        // each time.
        tomeOfTime::currentWeather = 3;
        tomeOfTime::currentHour = c.hour;
        stops = 0;
        knight({false, c.gladiator, true, 1});
        const auto f = frames();
        EXPECT_EQ(tomeOfTime::currentWeather, c.weather) << c.hour;
        EXPECT_EQ(f.clouds, c.weather);
        EXPECT_EQ(stops > 0, c.silenced) << c.hour;
    }
}

TEST_F(SkyFrames, OutroClearsTheWeatherWithOrWithoutAKnight) {
    GlobalVars::currentMenuName = "OutroMenu";
    tomeOfTime::currentWeather = 13;
    EXPECT_EQ(frames().clouds, 1);
    EXPECT_GT(stops, 0);
    // This is a knight with default values, which is not the same as having no knight at all.
    knight({});
    // A value other than 1 is set again so that the second result cannot be left over from the
    // first.
    tomeOfTime::currentWeather = 15;
    EXPECT_EQ(frames().clouds, 1);
}

TEST_F(SkyFrames, MoonPhaseRepeatsEveryTwentyThreeDays) {
    tomeOfTime::currentHour = 22;  // 221..230: always the moon
    struct Case {
        int days;
        int phase;
    };
    // The phase is the days modulo 23, with 0 shown as 1: 30 gives 7, while 23 and 46 give 0 and
    // so 1. Days 0 and 1 therefore share a phase, and 22 is the highest.
    const Case cases[] = {{0, 1}, {23, 1}, {46, 1}, {1, 1}, {2, 2}, {22, 22}, {24, 1}, {30, 7}};
    for (const auto& c : cases) {
        knight({false, false, false, c.days});
        EXPECT_EQ(frames().moon, c.phase) << c.days;
    }
}

}  // namespace
}  // namespace gld
