#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Random.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/values/TypeDescription.h"
#include "platform/values/Value.h"

namespace gld::snippets {

// ---- Chance ----

// The game's dice: min + floor(u × (max + 1 − min)) with u uniform in [0, 1) from the rules'
// random source. Each bound is first cut to a 32-bit integer (0.5 gives 0, -2.5 gives -2, NaN 0).
// With max = min − 1 the result is min; with max below that it lies between max + 1 and min − 1,
// and is min only for a draw of exactly 0. A draw queued on Random::rules() (queueDraw, the
// scripted-play seam platform.queueDraws) is returned instead, as queued, and draws nothing.
int randomBetween(double min_num, double max_num);
// Sees every randomBetween draw (bounds and result) while set: a headless duel logs its draws when
// asked. Returns the watch it replaces, to put back.
using DrawWatch = std::function<void(int lo, int hi, int result)>;
DrawWatch watchDraws(DrawWatch watch);

// A new list of the input's elements in drawn order: while n elements are left, the one at
// round(u × (n − 1)) is taken. The input list is left empty. Not uniform: the first and the last
// remaining element are drawn half as often as those between them.
Value shuffleArray(Value arr);

template <class T>
std::vector<T> shuffleArray(std::vector<T>& arr) {
    std::vector<T> out;
    out.reserve(arr.size());
    while (!arr.empty()) {
        const double u = Random::rules().nextDouble();
        const auto i = static_cast<std::size_t>(std::floor(u * static_cast<double>(arr.size() - 1) + 0.5));
        out.push_back(std::move(arr[i]));
        arr.erase(arr.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

// ---- Text and numbers ----

// The word with its first character raised (or lowered); the rest is unchanged. Names built at
// run time depend on it ("get" + firstToUpper("battle") + "ItemInfo"). Null or undefined give "".
std::string firstToUpper(std::string_view word);
std::string firstToLower(std::string_view word);
inline std::string firstToUpper(const std::string& word) { return firstToUpper(std::string_view(word)); }
inline std::string firstToLower(const std::string& word) { return firstToLower(std::string_view(word)); }
inline std::string firstToUpper(const char* word) { return firstToUpper(std::string_view(word ? word : "")); }
inline std::string firstToLower(const char* word) { return firstToLower(std::string_view(word ? word : "")); }
std::string firstToUpper(const Value& word);
std::string firstToLower(const Value& word);

// The number's shortest text with its whole part grouped by threes ("100,000"); a whole part of
// more than three digits drops the fraction ("-1,234" for -1234.5), a shorter one keeps it
// ("999.75").
std::string addCommas(double number);

// new ÷ original × 100 rounded to two decimals (33.33 for 1 of 3); infinite or NaN for 0.
double get_percentage(double new_value, double original_value);
// total ± ceil(total × percent ÷ 100) as text with exactly two decimals ("132.00").
std::string add_percentage(double total_value, double percent_to_add);
std::string subtract_percentage(double total_value, double percent_to_add);
// round(val × f) ÷ f with f = 10^places cut to an integer; halves go up (-1.25 gives -1.2).
double roundToDecimal(double val, int places);

// ---- Lists and records ----

// True when some element loosely equals the item (7 equals "7").
bool check_array(const Value& which_array, const Value& which_item);
template <class T>
bool check_array(const std::vector<T>& which_array, const Value& which_item) {
    Value list = Value::array();
    for (const T& x : which_array) list.push(Value(x));
    return check_array(list, which_item);
}

// Removes, in place, the first element whose text form equals the item's; returns the same list.
Value remove_from_array(Value which_array, const Value& rem);

// Swaps two elements in place and returns the same list. An index past the end grows the list;
// a negative index names a member, as the game's lists do.
Value arraySwapItems(Value whichArray, int fromIndex, int toIndex);

// A deep copy made by writing the value as AMF3 and reading it back: class instances come back
// as plain records of their fields, and a part reached twice stays one shared part.
Value objClone(const Value& CustomObject);
// Makes a list field of a loaded record a list again when it is not one (a damaged record), with
// a trace naming it, so an append to it is never lost. Returns the field.
Value& ensureList(Value& field, std::string_view name);

// ---- Geometry ----

double findDistance(double xpos1, double ypos1, double xpos2, double ypos2);

// |x1 − x2| + |y1 − y2| of two points (anything with x and y): the sum of the axis distances.
template <class P>
double findPointDistance(const P& p1, const P& p2) {
    return std::fabs(static_cast<double>(p1.x) - static_cast<double>(p2.x)) +
           std::fabs(static_cast<double>(p1.y) - static_cast<double>(p2.y));
}

// atan2(y2 − x2, x2 − x1) in degrees. y1 is not used and the vertical difference is taken
// against x2: callers aim with (0, 0, 750, target) and subtract 90, or pass their own x twice.
double rotateToPoint(double x1, double y1, double x2, double y2);

// ---- Diagnostics ----

// Prints the first argument to the developer console when GlobalVars::debugMode is on; the other
// arguments are never printed.
void doTrace(const Value& a, const Value& b = {}, const Value& c = {}, const Value& d = {}, const Value& e = {},
             const Value& f = {});

// The number of entries (static constants) that a constant table declares.
int getTotalVariables(const TypeDescription& table);

// The position of `fr`'s origin in the coordinate space of `to`, by way of stage coordinates.
Point localToLocal(const DisplayObject& fr, const DisplayObject& to);

// Shakes `item` about its current position for `shake_time` timer ticks (at most one a display
// frame), each tick moving it within half the amplitudes of its start, then puts it back on the
// tick after the last. Returns at once. A second shake of the same target while one runs takes
// over from it and restores the first shake's start position, so overlapping shakes never leave
// the target away from where it stood. The jitter comes from `chance` when one is given (a screen
// whose rules must not see its pictures' draws), otherwise from the rules' dice.
void shakeScreen(int xshake, int yshake, std::uint32_t shake_time, const std::shared_ptr<DisplayObject>& item_to_shake,
                 std::shared_ptr<Random> chance = nullptr);

}  // namespace gld::snippets
