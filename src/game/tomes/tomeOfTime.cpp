/*
 * Runs the game clock and what hangs on it: weekday, weather, dish of the day and stable. addHours
 * is the main path: it may change the weather, moves the hour, rolls into a new day through
 * addDays and setupDay when needed, and then copies the result to the current knight's record if
 * there is one. Weather is chosen by changeWeather but heard and seen only after showWeather. The
 * state is static and shared by the whole game, and the device clock and weather outlet are
 * optional, each with a fallback when null.
 */
#include "game/tomes/tomeOfTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

#include "game/core/GlobalVars.h"
#include "game/core/ScreenNames.h"
#include "game/core/snippets.h"
#include "game/tomes/Knights.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

namespace gld {

namespace {

using snippets::randomBetween;

constexpr int kHorsesForSale = 11;
constexpr int kRepeatForever = 10000;  // weather sounds loop this many times

// Callers add in 64 bits and clamp here, so a running total stops at the int limits instead of
// wrapping round.
std::int64_t clampToInt(std::int64_t v) {
    return std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::shared_ptr<const DeviceClock>& deviceClock() {
    static std::shared_ptr<const DeviceClock> clock;
    return clock;
}

std::shared_ptr<WeatherOutlet>& weatherOutlet() {
    static std::shared_ptr<WeatherOutlet> outlet;
    return outlet;
}

// A refused write is traced and the caller carries on, so one bad field does not hold up the
// others.
void setField(KnightRecord& record, std::string_view name, const Value& v) {
    if (!record.writeField(name, v)) Trace::line("tomeOfTime: the knight's record refused " + std::string(name));
}

// A field the record does not have counts as 0, so the first addition creates the total.
void addToField(KnightRecord& record, std::string_view name, std::int64_t amount) {
    const std::optional<Value> old = record.readField(name);
    const std::int64_t now = old ? old->toInt() : 0;
    setField(record, name, Value(clampToInt(now + amount)));
}

void playSound(const std::string& id, double volume) {
    if (const auto& outlet = weatherOutlet()) outlet->playSound(id, volume, kRepeatForever);
}

}  // namespace

const std::array<std::string, 25> tomeOfTime::timesOfDay = {
    "midnight",        "after midnight", "ghosts' hour",  "witching hour",  "candle's hour", "moonset",  "dawn",
    "sunrise",         "early morning",  "mid morning",   "late morning",   "elevensies",    "noon",     "late noon",
    "early afternoon", "afternoon",      "afternoon tea", "late afternoon", "sunset",        "twilight", "dinnertime",
    "evening",         "late evening",   "suppertime",    "midnight",
};

const std::array<std::string, 12> tomeOfTime::monthsArray = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

const std::array<std::string, 32> tomeOfTime::daysArray = {
    "",     "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th",
    "11th", "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st",
    "22nd", "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th", "31st",
};

// Must hold every sound weatherKind can return: stopWeather goes through this list, and a sound
// left out would go on looping.
const std::array<std::string_view, 4> tomeOfTime::weatherSounds = {"wind_light", "lightRain", "heavyRain", "snowfall"};

// changeWeather sets 1 to 15 only, and 11 of those 15 numbers are dry; 16 has to be set from
// elsewhere.
tomeOfTime::WeatherKind tomeOfTime::weatherKind(int weather) {
    if (weather >= 1 && weather <= 11) return {"dry", "wind_light", 0.5};
    if (weather == 12) return {"light rain", "lightRain", 0.5};
    if (weather == 13 || weather == 14) return {"heavy rain", "heavyRain", 0.5};
    if (weather == 15) return {"snow", "snowfall", 1.0};
    if (weather == 16) return {"rainbow", "", 0};
    return {"none", "", 0};
}

// The guard keeps a second call from putting a running clock back to six.
void tomeOfTime::setupTome() {
    if (!clockStarted) initClock();
}

void tomeOfTime::initClock() {
    currentHour = newDayHour;
    currentDay = randomBetween(1, 7);
    clockStarted = true;
}

void tomeOfTime::killClock() {}

void tomeOfTime::addHours(int hours) {
    if (hours == 0) return;
    if (hours < 0) {
        Trace::line("tomeOfTime.addHours: " + std::to_string(hours) + " hours ignored; time only runs forwards");
        return;
    }
    // A draw of 9 or 10 out of ten changes the weather, once per call however many hours are
    // charged.
    if (randomBetween(1, 10) >= 9) changeWeather();

    // Hours that would run past midnight are dropped: the next day starts at seven.
    const std::int64_t hour = static_cast<std::int64_t>(currentHour) + hours;
    // 20 plus 3 gives 23 and stays in the day; 22 plus 3 gives 25 and becomes seven the next
    // morning. The day moves by one however large hours is, so a charge of 48 also adds a single
    // day.
    if (hour > 23) {
        currentHour = 7;
        addDays(1);
        setupDay();
    } else {
        currentHour = static_cast<int>(hour);
    }

    // Comes after the rollover so that the record receives the new hour and weekday. hoursPassed
    // grows by the full charge, not by the distance the clock moved.
    if (const auto record = Knights::currentPlayer()) {
        addToField(*record, "hoursPassed", hours);
        setField(*record, "currentHour", Value(currentHour));
        setField(*record, "currentDay", Value(currentDay));
        // Hunger and fatigue are charged for every hour given, the dropped ones too.
        record->chargeHunger(-0.075 * hours);
        // Four hours charge -0.3 hunger and -2 fatigue.
        record->chargeFatigue(-0.5 * hours);
    }
}

void tomeOfTime::addDays(int days) {
    // The weekday counts on from 7 back to 1.
    const std::int64_t from = static_cast<std::int64_t>(currentDay) - 1 + days;
    // Works on 0 to 6 and shifts back to 1 to 7: day 7 plus 1 is 7, which wraps to 0 and gives day
    // 1. The added 7 handles negative days, as C++ keeps the sign of a remainder: day 1 minus 1
    // gives -1, then 6, then day 7.
    currentDay = static_cast<int>(((from % 7) + 7) % 7) + 1;
    if (const auto record = Knights::currentPlayer()) addToField(*record, "totalDays", days);
}

// Leaves the clock alone; whoever starts a day sets the hour and weekday. Without a knight only
// the dish is drawn.
void tomeOfTime::setupDay() {
    if (const auto record = Knights::currentPlayer()) {
        for (const char* flag :
             {"gourdflingPlayedToday", "fatKidStoleSomethingToday", "bakerMadeBreakfast", "scientistMadePotion"}) {
            setField(*record, flag, Value(false));
        }
        setField(*record, "nobleDeedsArray", Value::array());
    }
    const auto dishes = static_cast<int>(tomeOfKnowledge::foodsArray.size());
    if (dishes == 0) Trace::once("tomeOfTime.setupDay: the dish table is empty; the dish of the day stays the first");
    // The upper bound is the last index, and max keeps it at 0 instead of -1 when there are no
    // dishes.
    foodSpecial = randomBetween(0, std::max(dishes, 1) - 1);
}

// Yesterday's horses go first, so the stable is empty if none can be made. A null horse is left
// out, so the list can be shorter than 11 but holds no null.
void tomeOfTime::setupHorses() {
    horsesForSaleToday.clear();
    const Knights* knights = Knights::installed();
    if (!knights) {
        Trace::once("tomeOfTime.setupHorses: no horses can be made yet; the stable stays empty");
        return;
    }
    for (int i = 0; i < kHorsesForSale; ++i) {
        if (auto horse = knights->newHorse()) horsesForSaleToday.push_back(std::move(horse));
    }
    if (static_cast<int>(horsesForSaleToday.size()) != kHorsesForSale)
        Trace::line("tomeOfTime.setupHorses: only " + std::to_string(horsesForSaleToday.size()) + " horses were made");
}

// Any positive number means snow, not the weather of that number: 3 also sets 15. Zero and
// negative numbers draw.
void tomeOfTime::changeWeather(int newWeather) { currentWeather = newWeather > 0 ? 15 : randomBetween(1, 15); }

void tomeOfTime::showWeather(bool showParticles) {
    // The old snow and sounds must go before the new ones start, because stopWeather stops every
    // weather sound, including one just begun.
    snowEmitter.reset();
    stopWeather();
    // Drawn before the early return, so each call uses this random number even when no snow falls.
    const int angleOffset = randomBetween(-20, 20);
    if (currentWeather < 15) showParticles = false;

    const WeatherKind kind = weatherKind(currentWeather);
    if (!kind.sound.empty()) playSound(std::string(kind.sound), kind.volume);
    // The sound has started by now, so showParticles false still gives audible snow. Weather 16
    // passes the check above but stops here.
    if (currentWeather != 15 || !showParticles) return;

    SnowEmitter snow;
    snow.maxNumParticles =
        GlobalVars::currentMenuName == ScreenNames::ARENA_MENU ? randomBetween(50, 100) : randomBetween(500, 2000);
    snow.speed = randomBetween(25, 200);
    snow.speedVariance = 0.2 * snow.speed;
    // Falls between 70 and 110.
    snow.emitAngle = 90 + angleOffset;
    if (const auto& outlet = weatherOutlet()) outlet->addSnow(snow);
    // Kept even without an outlet, so the tuning can be read when nothing is drawn.
    snowEmitter = snow;
}

void tomeOfTime::stopWeather() {
    const auto& outlet = weatherOutlet();
    if (!outlet) return;
    outlet->killParticles();
    for (std::string_view id : weatherSounds) outlet->stopSound(std::string(id));
}

std::string tomeOfTime::getSaveDateString() {
    DeviceTime t;
    if (const auto& clock = deviceClock()) {
        t = clock->now();
    } else {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        if (localtime_r(&now, &local) != nullptr) {
            // The C library counts years from 1900 and months from 0, so 2 in tm_mon is March.
            t = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
        } else {
            Trace::line("tomeOfTime.getSaveDateString: the device has no local time");
        }
    }
    // The clamps keep the two table lookups below in range. Each field is checked alone, so a 31st
    // of February passes unchanged.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59) {
        Trace::line("tomeOfTime.getSaveDateString: the device clock reads an impossible date; clamped");
        t.month = std::clamp(t.month, 1, 12);
        t.day = std::clamp(t.day, 1, 31);
        t.hour = std::clamp(t.hour, 0, 23);
        t.minute = std::clamp(t.minute, 0, 59);
    }
    // The hour stays on the 24-hour dial: 15:07 reads "15:07pm".
    std::string s = "Saved " + std::to_string(t.hour) + ":";
    if (t.minute < 10) s += "0";
    s += std::to_string(t.minute);
    s += t.hour < 12 ? "am" : "pm";
    // The 5th of March at 9:07 reads "Saved 9:07am, 5th Mar " followed by the year.
    s += ", " + daysArray[static_cast<std::size_t>(t.day)] + " ";
    s += monthsArray[static_cast<std::size_t>(t.month - 1)].substr(0, 3) + " ";
    s += std::to_string(t.year);
    return s;
}

const std::string& tomeOfTime::timeOfDayName(int hour) {
    if (hour >= 0 && hour < static_cast<int>(timesOfDay.size())) return timesOfDay[static_cast<std::size_t>(hour)];
    Trace::line("tomeOfTime: hour " + std::to_string(hour) + " is off the dial");
    // 25 reads as hour 1, "after midnight", and -1 as hour 23, "suppertime"; 24 is in the table
    // and returns above without a trace.
    return timesOfDay[static_cast<std::size_t>(((hour % 24) + 24) % 24)];
}

// These values repeat the header's initialisers and must change with them. The outlet is released
// without a call to stopWeather, so stop the weather first if a sound may still be looping.
void tomeOfTime::reset() {
    currentHour = 0;
    currentDay = 1;
    currentWeather = 1;
    foodSpecial = 0;
    horsesForSaleToday.clear();
    dayBegun = false;
    clockStarted = false;
    snowEmitter.reset();
    deviceClock().reset();
    weatherOutlet().reset();
}

void tomeOfTime::useDeviceClock(std::shared_ptr<const DeviceClock> clock) { deviceClock() = std::move(clock); }

void tomeOfTime::useWeatherOutlet(std::shared_ptr<WeatherOutlet> outlet) { weatherOutlet() = std::move(outlet); }

}  // namespace gld
