/*
 * Contrasts two ways of comparing Values and checks the conversions to number and text. Loose
 * equality converts between kinds before comparing but takes two lists by identity; deep equality
 * walks the contents and converts nothing. The Value tests cover how lists turn into text and
 * numbers, including lists that contain themselves.
 */
#include "platform/values/ValueCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gld {
namespace {

TEST(ValueCompare, LooseEqualityFollowsTheGamesRules) {
    Value list = Value::array({Value(7)});
    struct Case {
        Value a, b;
        bool equal;
    };
    // Two texts compare as texts, so "7" and "7.0" differ although both equal the number 7. Null
    // matches an undefined value but neither 0 nor false.
    const Case cases[] = {
        {Value(7), Value("7"), true},
        {Value(7), Value(7.0), true},
        {Value("7"), Value("7.0"), false},
        {Value::null(), Value(), true},
        {Value::null(), Value(0), false},
        {Value(""), Value(0), true},
        {Value(true), Value(1), true},
        {Value(true), Value("1"), true},
        {Value(false), Value::null(), false},
        {list, Value(7), true},
        {list, Value("7"), true},
        {list, Value::array({Value(7)}), false},  // two lists: identity
        {list, list, true},
        {Value(std::numeric_limits<double>::quiet_NaN()), Value(std::numeric_limits<double>::quiet_NaN()), false},
        {Value("abc"), Value(0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(looseEquals(c.a, c.b), c.equal) << c.a.toString() << " == " << c.b.toString();
        // Swapped operands must agree, as the kinds on the two sides are often different.
        EXPECT_EQ(looseEquals(c.b, c.a), c.equal) << c.b.toString() << " == " << c.a.toString();
    }
}

TEST(ValueCompare, DeepEqualityTellsKindsAndOrderApart) {
    // Builds separate objects at each call, so a match cannot come from shared identity.
    auto make = [] {
        Value o = Value::object();
        o.set("a", Value::array({Value(1), Value("x")}));
        o.set("b", Value::null());
        return o;
    };
    EXPECT_TRUE(deepEquals(make(), make()));
    Value reordered = Value::object();
    reordered.set("b", Value::null());
    reordered.set("a", Value::array({Value(1), Value("x")}));
    EXPECT_FALSE(deepEquals(make(), reordered));
    EXPECT_FALSE(deepEquals(Value(1), Value(1.0)));
    EXPECT_FALSE(deepEquals(Value(0.0), Value(-0.0)));
    // Unlike in loose equality, NaN matches NaN here, while 0.0 and -0.0 count as different.
    EXPECT_TRUE(
        deepEquals(Value(std::numeric_limits<double>::quiet_NaN()), Value(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(deepEquals(Value::null(), Value()));
    EXPECT_FALSE(deepEquals(Value::object("A"), Value::object("B")));
}

TEST(Value, ReadsNumbersFromTextAndListsAsTheGameDoes) {
    EXPECT_EQ(Value("0x10").toNumber(), 16);
    EXPECT_EQ(Value::array().toNumber(), 0);
    // A list converts as its text would: an empty one gives "" and so 0, ["12"] gives 12, and
    // [1,2] gives "1,2", which is not a number.
    EXPECT_EQ(Value::array({Value("12")}).toNumber(), 12);
    EXPECT_TRUE(std::isnan(Value::array({Value(1), Value(2)}).toNumber()));
    EXPECT_EQ(Value("3.9").toInt(), 3);
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).toInt(), 0);
    EXPECT_EQ(Value::array({Value(1), Value::null(), Value::array({Value(2), Value(3)})}).toString(), "1,,2,3");
    EXPECT_TRUE(Value(std::size_t{5}).isInt());
    // The largest unsigned 64-bit value does not fit a signed int, so it is held as a double.
    EXPECT_TRUE(Value(~0ull).isDouble());
}

TEST(Value, TextFormOfAListThatHoldsItselfEnds) {
    Value a = Value::array({Value(1)});
    a.push(a);
    // The inner occurrence contributes empty text, which leaves just the comma.
    EXPECT_EQ(a.toString(), "1,");
    // A list sharing one sub-list at every level would have 2^40 elements written out in full.
    Value deep = Value::array({Value(1)});
    // Each round holds the previous list twice, so 40 small lists stand for 2^40 leaves.
    for (int i = 0; i < 40; ++i) deep = Value::array({deep, deep});
    // The text must therefore be cut off; the bound is 2^25, or 33554432 characters.
    EXPECT_LE(deep.toString().size(), std::size_t{1} << 25);
    // Breaks the cycle, since a list that holds itself would never be freed.
    a.arrayData()->dense.clear();
}

}  // namespace
}  // namespace gld
