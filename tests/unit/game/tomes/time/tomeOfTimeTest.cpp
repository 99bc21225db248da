/*
 * Tests the game clock and what hangs on it: hours, days, weather, the stable's horses and the
 * save date. The clock's state is static, so the fixture resets it around each test and installs
 * recorders in place of the knight, the set of knights and the weather outlet. A test sets the
 * clock's fields, makes one call, then compares the fields, the knight's record and the recorded
 * calls. The SaveDate tests work without the fixture and swap the device clock instead, so they
 * have to put the real one back themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TomeTestSupport.h"
#include "support/FakeKnights.h"
#include "support/FixedDeviceClock.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "platform/base/Random.h"

namespace gld {
// A stand-in for the stable's horse: the real one lives in the characters module, which this
// test does not link.
class HorseObject {
public:
    // Numbered by the test's factory, so that one batch of horses can be told from the next.
    int serial = 0;
};
}  // namespace gld

namespace gld {
namespace {

using testing::FakeRecord;
using testing::TraceCapture;
using testsupport::FakeKnights;

// The clock with a knight and every outlet recorded.
class Clock : public ::testing::Test {
protected:
    // Some tests call this again inside their loops to start each case afresh, which is why the
    // recorded lists are cleared here. The reset has to come first: it also removes the weather
    // outlet, so the one installed on the last line would be lost if the order were turned round.
    void SetUp() override {
        tomeOfTime::reset();
        tomeOfKnowledge::setupTome();
        GlobalVars::currentMenuName.clear();
        Random::seedAll(2024);
        hunger.clear();
        fatigue.clear();
        calls.clear();
        snow.clear();
        knight = std::make_shared<FakeRecord>();
        // The knight starts with values that a change will show up against: 4 hours passed, day 1,
        // every daily flag true and two noble deeds.
        knight->setField("hoursPassed", Value(4));
        knight->setField("totalDays", Value(1));
        for (const char* flag : kDailyFlags) knight->setField(flag, Value(true));
        knight->setField("nobleDeedsArray", Value::array({Value(1), Value(2)}));
        knight->onHunger = [this](double amt) { hunger.push_back(amt); };
        knight->onFatigue = [this](double amt) { fatigue.push_back(amt); };

        knights = std::make_shared<FakeKnights>();
        knights->playerRecord = knight;
        Knights::install(knights);
        tomeOfTime::useWeatherOutlet(std::make_shared<RecordingOutlet>(*this));
    }
    // The reset drops the outlet, which holds a reference to this fixture and must not be called
    // once the fixture is gone.
    void TearDown() override {
        tomeOfTime::reset();
        Knights::install(nullptr);
        GlobalVars::currentMenuName.clear();
    }

    // The weather's sounds and particles, written down in order.
    class RecordingOutlet : public WeatherOutlet {
    public:
        explicit RecordingOutlet(Clock& test) : test_(test) {}
        void playSound(const std::string& id, double volume, int repetitions) override {
            // std::to_string prints a double with six decimals, so a volume of 0.5 is recorded as
            // "0.500000". The expected lists in the weather test are written in that form.
            test_.calls.push_back("play " + id + " " + std::to_string(volume) + " x" + std::to_string(repetitions));
        }
        void stopSound(const std::string& id) override { test_.calls.push_back("stop " + id); }
        void killParticles() override { test_.calls.push_back("killParticles"); }
        void addSnow(const Snow& e) override {
            // Recorded twice: the word in calls shows the order among the other calls, while the
            // copy in snow keeps the settings for the tuning test.
            test_.calls.push_back("snow");
            test_.snow.push_back(e);
        }

    private:
        Clock& test_;
    };

    // Set to true by SetUp; a rollover past midnight must turn them all false, and other hours
    // must leave them alone.
    static constexpr const char* kDailyFlags[] = {"gourdflingPlayedToday", "fatKidStoleSomethingToday",
                                                  "bakerMadeBreakfast", "scientistMadePotion"};

    std::shared_ptr<FakeRecord> knight;
    std::shared_ptr<FakeKnights> knights;
    std::vector<double> hunger, fatigue;
    std::vector<std::string> calls;
    std::vector<tomeOfTime::SnowEmitter> snow;
};

TEST_F(Clock, AddHoursMovesTheHourAndRollsOverToSevenWithTheDailyReset) {
    struct Case {
        int hour, hours, day;
        int wantHour, wantDay;
        bool rollsOver;
    };
    const Case cases[] = {
        {10, 3, 4, 13, 4, false}, {22, 1, 4, 23, 4, false},
        {0, 23, 2, 23, 2, false}, {23, 1, 7, 7, 1, true},  // weekday 7 goes on to 1
        {20, 12, 3, 7, 4, true},                           // 7, not 8: the hours past midnight are dropped
        {6, 18, 5, 7, 6, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new knight and empty lists, or the charges and hour counts of earlier
        // cases would add up.
        SetUp();
        tomeOfTime::currentHour = c.hour;
        tomeOfTime::currentDay = c.day;
        tomeOfTime::foodSpecial = -1;  // a dish no draw gives
        tomeOfTime::addHours(c.hours);
        SCOPED_TRACE(std::to_string(c.hour) + " + " + std::to_string(c.hours));

        EXPECT_EQ(tomeOfTime::currentHour, c.wantHour);
        EXPECT_EQ(tomeOfTime::currentDay, c.wantDay);
        EXPECT_EQ((*knight)["currentHour"].toInt(), c.wantHour);
        EXPECT_EQ((*knight)["currentDay"].toInt(), c.wantDay);
        // The counter takes the full number of hours even when the clock does not: for 20 + 12 the
        // hour stops at 7, but hoursPassed goes from 4 to 16.
        EXPECT_EQ((*knight)["hoursPassed"].toInt(), 4 + c.hours);
        // Hunger and fatigue pay for every hour given, the dropped ones too.
        ASSERT_EQ(hunger.size(), 1u);
        ASSERT_EQ(fatigue.size(), 1u);
        EXPECT_DOUBLE_EQ(hunger[0], -0.075 * c.hours);
        EXPECT_DOUBLE_EQ(fatigue[0], -0.5 * c.hours);

        EXPECT_EQ((*knight)["totalDays"].toInt(), c.rollsOver ? 2 : 1);
        for (const char* flag : kDailyFlags) EXPECT_EQ((*knight)[flag].toBool(), !c.rollsOver) << flag;
        EXPECT_EQ((*knight)["nobleDeedsArray"].length(), c.rollsOver ? 0u : 2u);
        if (c.rollsOver) {
            // The new dish must be a valid index into foodsArray. Without a rollover, the -1 set
            // above has to survive.
            EXPECT_GE(tomeOfTime::foodSpecial, 0);
            EXPECT_LT(tomeOfTime::foodSpecial, static_cast<int>(tomeOfKnowledge::foodsArray.size()));
        } else {
            EXPECT_EQ(tomeOfTime::foodSpecial, -1);
        }
    }
}

// Midnight comes 4 hours after 20, but all 12 hours are charged: 12 * 0.075 = 0.9 of hunger and 12
// * 0.5 = 6 of fatigue. The hunger check allows a tiny error because 0.075 has no exact binary
// form.
TEST_F(Clock, TwentyHoursAtEightLowersHungerByPointNineAndFatigueBySix) {
    tomeOfTime::currentHour = 20;
    tomeOfTime::addHours(12);
    ASSERT_EQ(hunger.size(), 1u);
    EXPECT_NEAR(hunger[0], -0.9, 1e-12);
    EXPECT_DOUBLE_EQ(fatigue[0], -6);
}

TEST_F(Clock, NoHoursDrawNothingAndLeaveTheKnightAlone) {
    tomeOfTime::currentHour = 23;
    const auto before = knight->fields;
    // Seeds the dice, makes the call and takes the next number, then seeds the same way and takes
    // the first number. The two are equal only if the call drew nothing in between.
    Random::seedAll(99);
    tomeOfTime::addHours(0);
    const double next = Random::rules().nextDouble();
    Random::seedAll(99);
    EXPECT_EQ(next, Random::rules().nextDouble()) << "addHours(0) drew from the dice";
    EXPECT_EQ(tomeOfTime::currentHour, 23);
    EXPECT_TRUE(hunger.empty());
    EXPECT_TRUE(fatigue.empty());
    // An equal count shows that no new field was written to the record.
    EXPECT_EQ(knight->fields.size(), before.size());
    EXPECT_EQ(knight->fields.at("hoursPassed").toInt(), 4);
}

TEST_F(Clock, BackwardHoursAreRefusedWithATrace) {
    TraceCapture trace;
    tomeOfTime::currentHour = 12;
    tomeOfTime::addHours(-5);
    EXPECT_EQ(tomeOfTime::currentHour, 12);
    EXPECT_TRUE(hunger.empty());
    EXPECT_TRUE(trace.mentions("addHours"));
}

// The chance of new weather belongs to the call, not to the hour. If it were rolled for each hour,
// 5 hours would redraw in about 67% of the calls (1 - 0.8^5) instead of 20%.
TEST_F(Clock, EachCallRedrawsTheWeatherTwiceInTenWhateverTheHours) {
    for (int hours : {1, 5, 23}) {
        int redrawn = 0;
        constexpr int kCalls = 20000;
        for (int i = 0; i < kCalls; ++i) {
            // Starting from 0 keeps even 23 hours short of midnight, so no rollover mixes into the
            // count.
            tomeOfTime::currentHour = 0;
            tomeOfTime::currentWeather = 0;  // no draw gives 0
            tomeOfTime::addHours(hours);
            if (tomeOfTime::currentWeather != 0) {
                ++redrawn;
                ASSERT_GE(tomeOfTime::currentWeather, 1);
                ASSERT_LE(tomeOfTime::currentWeather, 15);
            }
        }
        // Over 20000 calls the share strays by about 0.003 through chance alone, so 0.015 leaves
        // ample room while still telling 20% from its neighbours.
        EXPECT_NEAR(redrawn / static_cast<double>(kCalls), 0.2, 0.015) << hours << " hours";
    }
}

TEST_F(Clock, WithoutAKnightOnlyTheClockMoves) {
    // Knights are installed but there is no player. The fixture still holds the old record, which
    // is how the test can see that it was left untouched.
    knights->playerRecord = nullptr;
    tomeOfTime::currentHour = 23;
    tomeOfTime::currentDay = 7;
    tomeOfTime::addHours(2);
    EXPECT_EQ(tomeOfTime::currentHour, 7);
    EXPECT_EQ(tomeOfTime::currentDay, 1);
    EXPECT_TRUE(hunger.empty());
    EXPECT_EQ((*knight)["totalDays"].toInt(), 1);

    tomeOfTime::reset();  // no outlet, and no knights at all
    Knights::install(nullptr);
    tomeOfTime::currentHour = 23;
    tomeOfTime::addHours(1);
    // Nothing is checked after these two calls by themselves; they only have to return without an
    // outlet or knights to work on.
    tomeOfTime::showWeather(true);
    tomeOfTime::setupHorses();
    EXPECT_EQ(tomeOfTime::currentHour, 7);
}

TEST_F(Clock, AddDaysCountsTheWeekdayRoundFromSevenToOne) {
    struct Case {
        int day, days, want;
    };
    // The wanted weekday is (day - 1 + days) % 7 + 1, since weekdays run from 1 to 7 with no 0.
    // For 2 + 20 that is 21 % 7 + 1 = 1. totalDays does not wrap and grows by the full number.
    for (const Case& c : {Case{7, 1, 1}, Case{1, 1, 2}, Case{5, 3, 1}, Case{3, 7, 3}, Case{2, 20, 1}}) {
        SetUp();
        tomeOfTime::currentDay = c.day;
        tomeOfTime::addDays(c.days);
        EXPECT_EQ(tomeOfTime::currentDay, c.want) << c.day << " + " << c.days;
        EXPECT_EQ((*knight)["totalDays"].toInt(), 1 + c.days);
    }
}

TEST_F(Clock, ChangeWeatherForcesSnowForAnyPositiveValueAndDrawsOneToFifteenOtherwise) {
    // The argument acts as a switch and not as a weather number: 1 and 99 both give 15.
    for (int forced : {1, 15, 16, 99}) {
        tomeOfTime::currentWeather = 3;
        tomeOfTime::changeWeather(forced);
        EXPECT_EQ(tomeOfTime::currentWeather, 15) << forced;
    }
    std::set<int> seen;
    // With 3000 draws over 15 values, each turns up about 200 times, so a value missing from the
    // set means it can't be drawn.
    for (int i = 0; i < 3000; ++i) {
        tomeOfTime::changeWeather();
        seen.insert(tomeOfTime::currentWeather);
    }
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 15);
}

TEST_F(Clock, ShowWeatherStopsTheOldWeatherThenPlaysTheSoundOfTheNew) {
    // These five calls come first for every weather, silent ones and unknown numbers included, so
    // no sound or particle of the old weather runs on.
    const std::vector<std::string> stops = {"killParticles", "stop wind_light", "stop lightRain", "stop heavyRain",
                                            "stop snowfall"};
    struct Case {
        int weather;
        bool particles;
        std::vector<std::string> after;  // what follows the stops
    };
    // The flag decides only about the snow particles: weather 15 without it still plays its sound,
    // but adds no snow and leaves snowEmitter empty.
    const Case cases[] = {
        {1, true, {"play wind_light 0.500000 x10000"}},
        {11, true, {"play wind_light 0.500000 x10000"}},
        {12, true, {"play lightRain 0.500000 x10000"}},
        {13, true, {"play heavyRain 0.500000 x10000"}},
        {14, false, {"play heavyRain 0.500000 x10000"}},
        {15, true, {"play snowfall 1.000000 x10000", "snow"}},
        {15, false, {"play snowfall 1.000000 x10000"}},
        {16, true, {}},  // the rainbow is silent
        {0, true, {}},
        {17, true, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        tomeOfTime::currentWeather = c.weather;
        tomeOfTime::showWeather(c.particles);
        std::vector<std::string> want = stops;
        want.insert(want.end(), c.after.begin(), c.after.end());
        // Compares the whole list, so a missing, extra or misplaced call fails.
        EXPECT_EQ(calls, want) << "weather " << c.weather;
        EXPECT_EQ(tomeOfTime::snowEmitter.has_value(), c.weather == 15 && c.particles) << "weather " << c.weather;
    }
}

TEST_F(Clock, SnowIsTunedForTheScreenItFallsOn) {
    struct Case {
        const char* screen;
        int minCount, maxCount;
    };
    for (const Case& c : {Case{"ArenaMenu", 50, 100}, Case{"TownMenu", 500, 2000}, Case{"", 500, 2000}}) {
        GlobalVars::currentMenuName = c.screen;
        // Starts far above any possible count, so the first draw replaces it.
        int lowest = 1 << 30, highest = 0;
        for (int i = 0; i < 400; ++i) {
            // Keeps one emitter per round, which lets the size check show that each call adds
            // exactly one.
            snow.clear();
            tomeOfTime::currentWeather = 15;
            tomeOfTime::showWeather(true);
            ASSERT_EQ(snow.size(), 1u);
            const auto& e = snow[0];
            lowest = std::min(lowest, e.maxNumParticles);
            highest = std::max(highest, e.maxNumParticles);
            EXPECT_GE(e.speed, 25);
            EXPECT_LE(e.speed, 200);
            EXPECT_DOUBLE_EQ(e.speedVariance, 0.2 * e.speed);
            EXPECT_GE(e.emitAngle, 70);
            EXPECT_LE(e.emitAngle, 110);
            EXPECT_EQ(e.pFrame, 27);
            EXPECT_EQ(e.particleType, "particleSnowStorm");
            EXPECT_EQ(e.x, 400);
            EXPECT_EQ(e.y, 0);
        }
        EXPECT_GE(lowest, c.minCount) << c.screen;
        EXPECT_LE(highest, c.maxCount) << c.screen;
        // The smallest of 400 draws has to lie in the lowest tenth of the range: below 55 for the
        // arena and below 650 elsewhere. Staying inside the limits would not show that the range
        // is really used.
        EXPECT_LT(lowest, c.minCount + (c.maxCount - c.minCount) / 10) << c.screen;
    }
    // The next weather forgets the snow.
    tomeOfTime::currentWeather = 2;
    tomeOfTime::showWeather(true);
    EXPECT_FALSE(tomeOfTime::snowEmitter.has_value());
}

TEST_F(Clock, StartUpPutsTheClockAtSixOnARandomWeekdayOnce) {
    // Values that start-up must not touch; they are checked again at the end of the test.
    tomeOfTime::currentWeather = 12;
    tomeOfTime::foodSpecial = 9;
    tomeOfTime::dayBegun = true;
    std::set<int> weekdays;
    for (int i = 0; i < 200; ++i) {
        // setupTome() sets the time only while this flag is false, so it has to be cleared for
        // each new draw of the weekday.
        tomeOfTime::clockStarted = false;
        tomeOfTime::currentHour = 0;
        tomeOfTime::setupTome();
        EXPECT_EQ(tomeOfTime::currentHour, 6);
        weekdays.insert(tomeOfTime::currentDay);
    }
    EXPECT_EQ(weekdays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(tomeOfTime::clockStarted);

    // A second start-up leaves a running clock alone; the weather, dish and day carry over.
    tomeOfTime::currentHour = 15;
    tomeOfTime::setupTome();
    EXPECT_EQ(tomeOfTime::currentHour, 15);
    // Once the clock has been killed, initClock() starts it at 6 again, unlike the second
    // setupTome() above, which left 15 in place.
    tomeOfTime::killClock();
    tomeOfTime::initClock();
    EXPECT_EQ(tomeOfTime::currentHour, 6);
    EXPECT_EQ(tomeOfTime::currentWeather, 12);
    EXPECT_EQ(tomeOfTime::foodSpecial, 9);
    EXPECT_TRUE(tomeOfTime::dayBegun);
}

TEST_F(Clock, TheStableGetsElevenNewHorsesAtEveryVisit) {
    int made = 0;
    // The counter is captured by reference and runs on between visits. The first visit makes
    // horses 1 to 11, so a front horse numbered 12 proves that the second visit replaced the list
    // instead of adding to it.
    knights->horses = [&made] {
        auto h = std::make_shared<HorseObject>();
        h->serial = ++made;
        return h;
    };
    tomeOfTime::setupHorses();
    ASSERT_EQ(tomeOfTime::horsesForSaleToday.size(), 11u);
    EXPECT_EQ(tomeOfTime::horsesForSaleToday.front()->serial, 1);
    tomeOfTime::setupHorses();
    ASSERT_EQ(tomeOfTime::horsesForSaleToday.size(), 11u);
    EXPECT_EQ(tomeOfTime::horsesForSaleToday.front()->serial, 12);

    TraceCapture trace;
    Knights::install(nullptr);
    tomeOfTime::setupHorses();
    // With no knights to make horses, the list is emptied; yesterday's horses must not stay on
    // sale.
    EXPECT_TRUE(tomeOfTime::horsesForSaleToday.empty());
}

TEST(SaveDate, ReadsTheDevicesTimeOnTheTwentyFourHourDialWithOrdinalDays) {
    struct Case {
        tomeOfTime::DeviceTime at;
        const char* want;
    };
    // The hour stays on the 24-hour dial and has no leading zero, while minutes have two digits.
    // The suffix is added all the same, am up to 11 and pm from 12, which gives "15:07pm" and
    // "0:05am".
    const Case cases[] = {
        {{2000, 2, 3, 9, 5}, "Saved 9:05am, 3rd Feb 2000"},
        {{2000, 11, 22, 15, 7}, "Saved 15:07pm, 22nd Nov 2000"},
        {{2013, 6, 1, 12, 0}, "Saved 12:00pm, 1st Jun 2013"},
        {{2013, 1, 2, 0, 5}, "Saved 0:05am, 2nd Jan 2013"},
        {{2013, 12, 31, 0, 30}, "Saved 0:30am, 31st Dec 2013"},
        {{2014, 9, 21, 11, 59}, "Saved 11:59am, 21st Sep 2014"},
        {{2014, 5, 23, 23, 10}, "Saved 23:10pm, 23rd May 2014"},
        {{2014, 3, 11, 8, 45}, "Saved 8:45am, 11th Mar 2014"},
        {{2014, 3, 12, 8, 45}, "Saved 8:45am, 12th Mar 2014"},
        {{2014, 3, 13, 8, 45}, "Saved 8:45am, 13th Mar 2014"},
    };
    for (const Case& c : cases) {
        testsupport::useFixedDeviceTime(c.at);
        EXPECT_EQ(tomeOfTime::getSaveDateString(), c.want);
    }
    // daysArray is indexed by the day itself, so slot 0 is no day of the month. Days 11, 12 and 13
    // take "th" despite their last digits.
    for (int day = 1; day <= 31; ++day) {
        const std::string& d = tomeOfTime::daysArray[static_cast<std::size_t>(day)];
        const bool special = day == 1 || day == 2 || day == 3 || day == 21 || day == 22 || day == 23 || day == 31;
        EXPECT_EQ(d.substr(0, d.size() - 2), std::to_string(day));
        EXPECT_EQ(d.size() >= 2 && d.substr(d.size() - 2) == "th", !special) << d;
    }
    // Passing null brings the real device clock back for the tests that follow.
    tomeOfTime::useDeviceClock(nullptr);
}

TEST(SaveDate, AnImpossibleDeviceClockIsClampedAndTheRealClockReadsInTheSameForm) {
    TraceCapture trace;
    // Each part is moved to the nearest end of its range: month 13 to December, day 0 to the 1st,
    // hour 25 to 23 and minute -3 to 00. The year is kept.
    testsupport::useFixedDeviceTime({1999, 13, 0, 25, -3});
    EXPECT_EQ(tomeOfTime::getSaveDateString(), "Saved 23:00pm, 1st Dec 1999");
    EXPECT_TRUE(trace.mentions("getSaveDateString"));

    tomeOfTime::useDeviceClock(nullptr);
    // The real time can't be known here, so only the form is checked. regex_match needs the whole
    // string to fit, not just a part of it.
    const std::regex form(R"(Saved ([0-9]|1[0-9]|2[0-3]):[0-5][0-9](am|pm), ([1-9]|[12][0-9]|3[01])(st|nd|rd|th) )"
                          R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4})");
    EXPECT_TRUE(std::regex_match(tomeOfTime::getSaveDateString(), form)) << tomeOfTime::getSaveDateString();
}

// 24 has a name of its own and leaves no trace. Hours off the dial are wrapped by 24 and leave one
// trace each: -1 is read as 23 and 31 as 7.
TEST(TimesOfDay, AnHourOffTheDialIsReadRoundTheClock) {
    TraceCapture trace;
    EXPECT_EQ(tomeOfTime::timeOfDayName(6), "dawn");
    EXPECT_EQ(tomeOfTime::timeOfDayName(24), "midnight");
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(tomeOfTime::timeOfDayName(-1), "suppertime");
    EXPECT_EQ(tomeOfTime::timeOfDayName(31), "sunrise");
    EXPECT_EQ(trace.lines.size(), 2u);
}

}  // namespace
}  // namespace gld
