/*
 * Pins down how doubles become text and how text and doubles become numbers again: shortest and
 * fixed notation, parsing, 32-bit integer stores and rounding. The functions are independent and
 * take plain values, so the tests are tables of input and expected result. Most rows sit at a
 * limit, where a standard library call could easily give a different answer.
 */
#include "platform/values/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gld {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberFormat, WritesTheShortestTextInTheGamesNotation) {
    // Plain digits are used from 0.000001 up to just below 1e21, and an exponent outside that
    // range. 0.1 + 0.2 needs all 17 digits to read back as the same double, and negative zero
    // loses its sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100, "100"},
        {1e15, "1000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.2345e-10, "1.2345e-10"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& [d, want] : cases) EXPECT_EQ(formatNumber(d), want) << want;
}

TEST(NumberFormat, FixedDecimalsRoundExactHalvesAwayFromZero) {
    struct Case {
        double d;
        int digits;
        const char* want;
    };
    // The stored double is rounded, not the decimal in the source. 0.125 is exact, so it is a true
    // half and gives 0.13, while 9.995 is stored slightly low and gives 9.99. A negative value
    // that rounds to zero keeps its sign, and 1e21 falls back to the exponent form.
    const Case cases[] = {
        {132, 2, "132.00"}, {0.125, 2, "0.13"}, {0.375, 2, "0.38"},   {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"},  // 1.005 is really 1.00499999999999989...
        {2.5, 0, "3"},      {9.995, 2, "9.99"}, {9.9951, 2, "10.00"}, {-0.001, 2, "-0.00"},
        {0, 2, "0.00"},     {1e21, 2, "1e+21"}, {kNaN, 2, "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFixed(c.d, c.digits), c.want) << c.d;
}

TEST(NumberFormat, ReadsTextAsTheGameDoes) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},       {"  ", 0},          {" 12 ", 12},         {"+5", 5},       {"-5.5", -5.5},
        {".5", 0.5},   {"5.", 5},          {"1e3", 1000},        {"1E-2", 0.01},  {"0x1F", 31},
        {"0XfF", 255}, {"Infinity", kInf}, {"-Infinity", -kInf}, {"1e400", kInf}, {"-1e400", -kInf},
        {"1e-400", 0},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(parseNumber(text), want) << text;
    // The whole text must be a number, so one stray character gives NaN, and Infinity counts only
    // in that exact spelling.
    const char* nan[] = {"abc", "1a", "inf", "nan", "infinity", "1e", "--1", "0x", "0x1G", "1 2", "."};
    for (const char* text : nan) EXPECT_TRUE(std::isnan(parseNumber(text))) << text;
}

TEST(NumberFormat, IntegerStoresTruncateAndWrap) {
    struct Case {
        double d;
        std::int32_t i;
        std::uint32_t u;
    };
    // The fraction is dropped first, then the whole part is taken modulo 2^32: -2.5 becomes -2,
    // which is 4294967294 unsigned. 1e300 is a multiple of 2^32 and so gives 0; NaN and the
    // infinities give 0 as well.
    const Case cases[] = {
        {0.9, 0, 0},
        {-0.9, 0, 0},
        {-2.5, -2, 4294967294u},
        {2147483647, 2147483647, 2147483647u},
        {2147483648.0, -2147483648, 2147483648u},
        {4294967296.0, 0, 0},
        {4294967297.5, 1, 1},
        {-1, -1, 4294967295u},
        {-4294967297.0, -1, 4294967295u},
        {1e300, 0, 0},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toInt32(c.d), c.i) << c.d;
        EXPECT_EQ(toUint32(c.d), c.u) << c.d;
    }
}

TEST(NumberFormat, RoundsHalvesUp) {
    // Halves go towards positive infinity, so -2.5 gives -2. The last two rows rule out a plain
    // floor(d + 0.5): that addition itself rounds, turning 0.49999999999999994 into 1 and
    // 4503599627370497 into 4503599627370498.
    const std::pair<double, double> cases[] = {
        {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497.0}};
    for (const auto& [d, want] : cases) EXPECT_EQ(roundHalfUp(d), want) << d;
    EXPECT_TRUE(std::isnan(roundHalfUp(kNaN)));
}

}  // namespace
}  // namespace gld
