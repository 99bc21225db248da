#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tomes/DeviceClock.h"
#include "game/tomes/WeatherOutlet.h"
#include "platform/values/Value.h"

namespace gld {

class HorseObject;

// The game clock: the hour of the day, the weekday and the weather, the dish of the day and the
// horses for sale today. It never follows real time: it moves when a screen charges hours for an
// action (addHours), when sleeping, a quest or a night in jail adds a day (addDays), and when a
// few screens set the hour outright. Its own state is not saved; the knight's record mirrors the
// hour and the weekday. The one place the device's real clock is read is getSaveDateString.
class tomeOfTime {
public:
    // ---- State (one copy for the whole run) ----
    static inline int currentHour = 0;     // 0..23; 6 once the clock has started
    static inline int currentDay = 1;      // weekday 1..7, never shown
    static inline int currentWeather = 1;  // 1..16, see weatherKind()
    static constexpr int newDayHour = 6;   // a day begins at six after sleep, a quest or jail
    static inline int foodSpecial = 0;     // the dish of the day: an index into tomeOfKnowledge::foodsArray
    static inline std::vector<std::shared_ptr<HorseObject>> horsesForSaleToday;  // 11 after setupHorses
    static inline bool dayBegun = false;      // the town's note that today's set-up has run
    static inline bool clockStarted = false;  // set by initClock, never cleared

    // The name of each hour; index 24 repeats midnight so a read one past the dial still names it.
    static const std::array<std::string, 25> timesOfDay;
    static const std::array<std::string, 12> monthsArray;
    // "" at 0, then "1st" .. "31st".
    static const std::array<std::string, 32> daysArray;

    // The snow the last showWeather started, as it was tuned; none until then, and forgotten at
    // the start of every showWeather.
    using SnowEmitter = WeatherOutlet::Snow;
    static inline std::optional<SnowEmitter> snowEmitter;

    // ---- Weather numbers ----
    struct WeatherKind {
        std::string_view name;   // "dry", "light rain", "heavy rain", "snow", "rainbow", "none"
        std::string_view sound;  // looping sound id, empty for silence
        double volume;
    };
    // 1..11 dry, 12 light rain, 13..14 heavy rain, 15 snow, 16 rainbow; any other number is
    // silent ("none").
    static WeatherKind weatherKind(int weather);
    static const std::array<std::string_view, 4> weatherSounds;  // the sounds stopWeather stops

    // ---- Operations ----
    static void setupTome();  // at start-up: initClock unless the clock has started
    static void initClock();  // hour 6, a random weekday
    static void killClock();  // the clock has no ticker: nothing to stop
    static void addHours(int hours);
    static void addDays(int days);
    static void setupDay();                         // the daily reset
    static void setupHorses();                      // 11 new horses for the stable
    static void changeWeather(int newWeather = 0);  // above 0: snow; 0: a draw from 1 to 15
    static void showWeather(bool showParticles);
    static void stopWeather();
    static std::string getSaveDateString();

    // The name of an hour; an hour off the dial is traced and read round the clock.
    static const std::string& timeOfDayName(int hour);

    // ---- The device's clock (the only real time the game reads) ----
    using DeviceTime = DeviceClock::Time;
    // Null: the local time of the machine.
    static void useDeviceClock(std::shared_ptr<const DeviceClock> clock);

    // ---- The weather's sounds and particles ----
    // Null: the weather is silent and unseen.
    static void useWeatherOutlet(std::shared_ptr<WeatherOutlet> outlet);

    // The knight's record is reached through Knights (the player's fields the clock keeps, his
    // hunger and fatigue, and new horses for the stable).

    // Puts every field back to its value before start-up and takes the device clock and the
    // weather outlet away (tests).
    static void reset();
};

// Registers the clock, the legends and tournaments, the achievements, the arenas and the tips
// with scripted play: their operations under their own names and their state as roots.
void registerTomeOfTimeScript();

}  // namespace gld
