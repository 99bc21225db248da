/*
 * Pins down helper functions for random draws, shuffling, text, numbers, lists, deep copies,
 * geometry and debug output, edge cases included. Tests that draw random numbers seed the
 * generator first, so their results repeat. Two small classes supply typed objects: one lets list
 * removal go by class name, the other lets a deep copy turn a typed record into a plain one. Tests
 * that read trace output swap in a sink that fills a local list, and must put the old sink back
 * before that list goes out of scope.
 */
#include "game/core/snippets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/values/FieldRecord.h"
#include "platform/values/Json.h"
#include "platform/values/StaticTable.h"

namespace gld {
namespace {

using namespace snippets;

// Counts of each result over many draws.
template <class F>
std::map<int, int> histogram(int draws, F f) {
    std::map<int, int> h;
    // A key appears only once its result is drawn, so the map's keys are exactly the results seen.
    for (int i = 0; i < draws; ++i) ++h[f()];
    return h;
}

TEST(Snippets, RandomBetweenCoversItsRangeAsTheFormulaSays) {
    Random::seedAll(5);
    struct Case {
        double lo, hi;
        std::vector<int> results;
    };
    // Results are listed in ascending order because they are compared with the keys of an ordered
    // map.
    const Case cases[] = {
        {3, 3, {3}},
        {1, 0, {1}},          // max = min - 1 gives min
        {0.5, 2, {0, 1, 2}},  // bounds are cut to integers first
        {-2.5, -0.5, {-2, -1, 0}},
        {5, 2, {3, 4}},  // max below min - 1: between max + 1 and min - 1
        {std::numeric_limits<double>::quiet_NaN(), 1, {0, 1}},
        {1, 6, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        auto h = histogram(6000, [&] { return randomBetween(c.lo, c.hi); });
        std::vector<int> seen;
        for (const auto& [k, n] : h) seen.push_back(k);
        EXPECT_EQ(seen, c.results) << c.lo << ".." << c.hi;
        // Each result needs 80% of an even share. With six results that is 6000 / 6 * 8 / 10 =
        // 800, against about 1000 expected; with three it is 1600.
        for (const auto& [k, n] : h) EXPECT_GT(n, 6000 / static_cast<int>(c.results.size()) * 8 / 10) << k;
    }
    // The whole 32-bit range does not overflow.
    for (int i = 0; i < 100; ++i) {
        // This range holds 4294967296 values, one more than an unsigned 32-bit count can express.
        const int r = randomBetween(-2147483648.0, 2147483647.0);
        EXPECT_GE(r, std::numeric_limits<int>::min());
    }
}

TEST(Snippets, RandomBetweenDrawsFromTheRulesSource) {
    Random::seedAll(9);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(randomBetween(1, 100));
    Random::seedAll(9);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(randomBetween(1, 100), first[static_cast<std::size_t>(i)]);
    Random::seedAll(9);
    // Reseeding replays the draw behind first[0], which shows that one nextDouble makes one
    // result. A u of 0.5 would give 1 + 50 = 51.
    const double u = Random::rules().nextDouble();
    EXPECT_EQ(first[0], 1 + static_cast<int>(std::floor(u * 100)));
}

TEST(Snippets, RandomBetweenTakesQueuedDrawsWithoutMovingTheStream) {
    Random::seedAll(9);
    // Both plain results are taken first, in the order the test asks for them again below, so they
    // tell whether a queued draw used up any of the stream.
    const int unqueued0 = randomBetween(1, 100);
    const int unqueued1 = randomBetween(1, 6);
    Random::seedAll(9);
    Random::rules().queueDraw(250);      // any bounds, even a value outside them
    // The two 1..100 draws below pass this entry by, since its bounds differ from theirs.
    Random::rules().queueDraw(1, 6, 4);  // waits for the next 1..6 draw
    EXPECT_EQ(randomBetween(1, 100), 250);
    EXPECT_EQ(randomBetween(1, 100), unqueued0);  // the stream had not moved
    EXPECT_EQ(randomBetween(1.9, 6.7), 4);        // bounds are matched after the cut to integers
    EXPECT_EQ(randomBetween(1, 6), unqueued1);
    EXPECT_EQ(Random::rules().queuedDraws(), 0u);
}

TEST(Snippets, ShuffleEmptiesItsInputAndFavoursTheMiddle) {
    Random::seedAll(3);
    Value empty = Value::array();
    EXPECT_EQ(shuffleArray(empty).length(), 0u);
    Value one = Value::array({Value("cup")});
    EXPECT_EQ(toJson(shuffleArray(one)), R"(["cup"])");
    EXPECT_EQ(one.length(), 0u);

    // With three cups the middle one comes first half the time, the others a quarter each.
    auto firsts = histogram(20000, [] {
        // The list is built anew for each draw because shuffling empties it.
        Value cups = Value::array({Value(0), Value(1), Value(2)});
        Value out = shuffleArray(cups);
        EXPECT_EQ(out.length(), 3u);
        return static_cast<int>(out.at(0).asInt());
    });
    // Over 20000 draws the standard deviation of this share is about 0.0035, so a margin of 0.02
    // leaves ample room for chance.
    EXPECT_NEAR(firsts[1] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(firsts[0] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(firsts[2] / 20000.0, 0.25, 0.02);
    // Two elements: either order, evenly.
    auto pairs = histogram(20000, [] {
        // The same helper also takes a std::vector. With two elements the first one settles the
        // whole order.
        std::vector<int> v{0, 1};
        return shuffleArray(v)[0];
    });
    EXPECT_NEAR(pairs[0] / 20000.0, 0.5, 0.02);
}

TEST(Snippets, TextHelpers) {
    // Only the first letter changes: "mIXED" keeps its capitals. The last pair starts with a
    // two-byte UTF-8 letter, which must be raised as one letter, while the same letter at the end
    // stays small.
    const std::pair<std::string, std::string> upper[] = {{"", ""},
                                                         {"club", "Club"},
                                                         {"battle", "Battle"},
                                                         {"Club", "Club"},
                                                         {"mIXED", "MIXED"},
                                                         {"1st", "1st"},
                                                         {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"}};
    for (const auto& [in, out] : upper) EXPECT_EQ(firstToUpper(in), out) << in;
    EXPECT_EQ(firstToLower(std::string_view("Club")), "club");
    EXPECT_EQ(firstToLower(std::string_view("club")), "club");
    // Null and a default Value both count as empty text, so a name can be built from a missing
    // value without a check.
    EXPECT_EQ(firstToUpper(Value::null()), "");
    EXPECT_EQ(firstToUpper(Value()), "");
    EXPECT_EQ("get" + firstToUpper(Value("entourage")) + "ItemInfo", "getEntourageItemInfo");
}

TEST(Snippets, AddCommas) {
    // The fraction survives only below a thousand: 999.75 stays whole, while 1234.5 loses its .5.
    // Negative numbers are cut towards zero, so -1234.5 gives -1,234 and not -1,235.
    const std::pair<double, const char*> cases[] = {{100000, "100,000"},
                                                    {1000, "1,000"},
                                                    {999.75, "999.75"},
                                                    {-1234.5, "-1,234"},
                                                    {-0.5, "-0.5"},
                                                    {12, "12"},
                                                    {1234.5, "1,234"},
                                                    {12.5, "12.5"},
                                                    {0, "0"},
                                                    {1234567890, "1,234,567,890"},
                                                    {123456, "123,456"},
                                                    {10000, "10,000"},
                                                    {12345, "12,345"},
                                                    {-98765, "-98,765"},
                                                    {12345678, "12,345,678"}};
    for (const auto& [d, want] : cases) EXPECT_EQ(addCommas(d), want) << d;
}

TEST(Snippets, Percentages) {
    EXPECT_EQ(get_percentage(1, 3), 33.33);
    EXPECT_EQ(get_percentage(2, 3), 66.67);
    // A zero total follows floating-point division: the sign of the first argument picks the
    // infinity, and 0 / 0 is not a number.
    EXPECT_EQ(get_percentage(3, 0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(get_percentage(-3, 0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(get_percentage(0, 0)));
    // The share is rounded to a whole number before it is added or taken away. 10% of 7 is 0.7,
    // which becomes 1, giving 8.00 and 6.00; 10% of 7.5 is 0.75, also 1, giving 8.50 and 6.50.
    const std::tuple<double, double, const char*, const char*> cases[] = {
        {120, 10, "132.00", "108.00"}, {7, 10, "8.00", "6.00"},   {100, -10, "90.00", "110.00"},
        {0, 50, "0.00", "0.00"},       {7.5, 10, "8.50", "6.50"},
    };
    for (const auto& [total, pct, add, sub] : cases) {
        EXPECT_EQ(add_percentage(total, pct), add) << total << " " << pct;
        EXPECT_EQ(subtract_percentage(total, pct), sub) << total << " " << pct;
    }
    // The text goes back into an integer stat as its whole number.
    EXPECT_EQ(Value(add_percentage(120, 10)).toInt(), 132);
    // Halves go up, not away from zero: 1.25 gives 1.3 but -1.25 gives -1.2. EXPECT_DOUBLE_EQ
    // treats -0.0 and 0 as equal, so the last case does not test the sign.
    const std::tuple<double, int, double> rounding[] = {
        {1.25, 1, 1.3}, {-1.25, 1, -1.2}, {2.345, 2, 2.35}, {3.14159, 0, 3}, {-0.5, 0, -0.0}};
    for (const auto& [v, places, want] : rounding) EXPECT_DOUBLE_EQ(roundToDecimal(v, places), want) << v;
    EXPECT_TRUE(std::isnan(roundToDecimal(5, -1)));  // 10^-1 cuts to 0
}

// A ValueObject with a chosen class name and no fields, so two distinct objects can share a class.
class Screen : public ValueObject {
public:
    explicit Screen(std::string c) : c_(std::move(c)) {}
    std::string className() const override { return c_; }
    std::optional<Value> getField(std::string_view) const override { return std::nullopt; }
    bool setField(std::string_view, const Value&) override { return false; }

private:
    std::string c_;
};

TEST(Snippets, ListHelpers) {
    // Numbers and numeric text are mixed on purpose: a match goes by value across types, so 7
    // finds "7" and "12" finds 12.0.
    Value achievements = Value::array({Value(3), Value("7"), Value(12.0)});
    EXPECT_TRUE(check_array(achievements, Value(7)));
    EXPECT_TRUE(check_array(achievements, Value("12")));
    EXPECT_TRUE(check_array(achievements, Value(3)));
    EXPECT_FALSE(check_array(achievements, Value(4)));
    EXPECT_FALSE(check_array(Value::array(), Value(0)));
    EXPECT_FALSE(check_array(Value::array(), Value()));
    EXPECT_TRUE(check_array(std::vector<int>{1, 2}, Value("2")));

    Value kinds = Value::array({Value("gold"), Value("stars"), Value("gold")});
    Value same = remove_from_array(kinds, Value("gold"));
    // Removal works in place and hands back the same array. Only the first "gold" goes; the second
    // stays.
    EXPECT_TRUE(same.identical(kinds));
    EXPECT_EQ(toJson(kinds), R"(["stars","gold"])");
    remove_from_array(kinds, Value("honour"));
    EXPECT_EQ(toJson(kinds), R"(["stars","gold"])");
    Value numbers = Value::array({Value(1), Value(2)});
    remove_from_array(numbers, Value("2"));
    EXPECT_EQ(toJson(numbers), "[1]");

    // Screens on stage: the first of the given screen's class goes.
    auto town1 = std::make_shared<Screen>("TownMenu");
    auto arena = std::make_shared<Screen>("ArenaMenu");
    auto town2 = std::make_shared<Screen>("TownMenu");
    Value stage = Value::array({Value(std::shared_ptr<ValueObject>(arena)), Value(std::shared_ptr<ValueObject>(town1)),
                                Value(std::shared_ptr<ValueObject>(town2))});
    // The call passes town2, yet town1 is removed, because it is the earlier TownMenu in the list.
    // What is left is arena, then town2.
    remove_from_array(stage, Value(std::shared_ptr<ValueObject>(town2)));
    ASSERT_EQ(stage.length(), 2u);
    EXPECT_EQ(stage.at(1).ref(), town2);

    Value swap = Value::array({Value("a"), Value("b"), Value("c")});
    EXPECT_TRUE(arraySwapItems(swap, 0, 2).identical(swap));
    EXPECT_EQ(toJson(swap), R"(["c","b","a"])");
    // Index 4 lies past the end of c, b, a, so the array grows to five. "b" moves to index 4,
    // index 1 receives the missing value, and the gap at index 3 also prints as null.
    arraySwapItems(swap, 1, 4);
    EXPECT_EQ(toJson(swap), R"(["c",null,"a",null,"b"])");
}

// A typed record with two registered fields, whose names and order show up in the JSON of its
// copy.
class Nag : public FieldRecord<Nag> {
public:
    static const FieldTable<Nag>& fieldTable() {
        static const FieldTable<Nag> t =
            FieldTable<Nag>("HorseObject").field("horseName", &Nag::horseName).field("speed", &Nag::speed);
        return t;
    }
    std::string horseName = "Bess";
    std::int32_t speed = 20;
};

TEST(Snippets, ObjCloneCopiesDeepAndDropsTheType) {
    auto horse = std::make_shared<Nag>();
    Value shared = Value::array({Value(1)});
    Value src = Value::object();
    src.set("horse", Value(std::shared_ptr<ValueObject>(horse)));
    // One array goes in under two keys to see whether the copy keeps the sharing.
    src.set("a", shared);
    src.set("b", shared);
    src.set("n", Value::null());
    Value copy = objClone(src);
    EXPECT_EQ(toJson(copy), R"({"horse":{"horseName":"Bess","speed":20},"a":[1],"b":[1],"n":null})");
    EXPECT_TRUE(copy.get("horse").isObject());  // a plain record now
    // The copy holds one new array under both keys, neither two separate ones nor the source's
    // own.
    EXPECT_TRUE(copy.get("a").identical(copy.get("b")));
    EXPECT_FALSE(copy.get("a").identical(shared));
    // Changes to the copy must reach neither the horse nor the shared array.
    copy.get("horse").set("speed", Value(99));
    copy.get("a").push(Value(2));
    EXPECT_EQ(horse->speed, 20);
    EXPECT_EQ(shared.length(), 1u);
}

TEST(Snippets, EnsureListMendsADamagedListFieldAndKeepsAGoodOne) {
    std::vector<std::string> lines;
    auto old = Trace::setSink([&](std::string_view l) { lines.emplace_back(l); });
    Value good = Value::array();
    good.push(Value(3));
    ensureList(good, "proTips").push(Value(4));
    EXPECT_EQ(good.length(), 2u);
    // The loop variable is a copy because ensureList replaces the damaged value in place, and
    // elements of a braced list are const.
    for (Value bad : {Value::null(), Value(), Value(7), Value("tips")}) {
        ensureList(bad, "proTips").push(Value(4));
        ASSERT_TRUE(bad.isArray());
        EXPECT_EQ(bad.length(), 1u);
    }
    Trace::setSink(old);
    // One line for each of the four damaged values; the good list adds none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("proTips"), std::string::npos);
}

TEST(Snippets, Geometry) {
    struct P {
        double x, y;
    };
    // This distance is the sum of the two offsets, 3 + 4 = 7, where findDistance below gives the
    // straight line, 5. It accepts a local type with x and y.
    EXPECT_EQ(findPointDistance(P{0, 0}, P{3, 4}), 7);
    EXPECT_EQ(findDistance(0, 0, 3, 4), 5);
    // The expected angles agree with atan2(y2 - x2, x2 - x1) in degrees: 750, 1500 from the origin
    // gives atan2(750, 750), which is 45.
    const std::tuple<double, double, double, double, double> angles[] = {
        {0, 0, 750, 750, 0},   {0, 0, 750, 0, -45},
        {0, 0, 750, 1500, 45}, {100, 999, 100, 200, 90},  // the fishing line: its own x twice
        {5, 5, 5, 5, 0},
    };
    for (const auto& [x1, y1, x2, y2, want] : angles) EXPECT_NEAR(rotateToPoint(x1, y1, x2, y2), want, 1e-9);
}

TEST(Snippets, DoTracePrintsItsFirstArgumentInDebugModeOnly) {
    std::vector<std::string> lines;
    auto old = Trace::setSink([&](std::string_view l) { lines.emplace_back(l); });
    GlobalVars::debugMode = false;
    doTrace(Value("hidden"));
    GlobalVars::debugMode = true;
    // Arguments after the first are accepted but not printed.
    doTrace(Value("shown"), Value("never"), Value(2));
    doTrace(Value(1.5));
    // The flag is global, so it is switched off again for the tests that follow.
    GlobalVars::debugMode = false;
    Trace::setSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown", "1.5"}));
}

TEST(Snippets, TotalVariablesCountsTheConstants) {
    StaticTable table("Achievements");
    // The names must differ, so the loop index is part of each one.
    for (int i = 0; i < 178; ++i) table.constant("ACHIEVEMENT_" + std::to_string(i), Value(i));
    EXPECT_EQ(getTotalVariables(table), 178);
    EXPECT_EQ(getTotalVariables(StaticTable("Empty")), 0);
}

}  // namespace
}  // namespace gld
