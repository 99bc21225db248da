/*
 * Pins down the text and colour helpers by feeding them fixed inputs and comparing exact results.
 * The cases are mostly edges: empty or equal search texts, indexes out of range, rounding near a
 * unit and broken byte sequences. Apart from the praise test, which takes a seeded generator, the
 * calls depend on nothing but their arguments. Each test stands alone and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/AdjustColors.h"
#include "framework/SKValue.h"
#include "framework/StringTools.h"
#include "platform/base/Random.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

TEST(StringToolsTest, EmailFormRules) {
    // A name with a dot and a domain without one passes, but a dot at the start, at the end or
    // next to the @ fails, and so does a one-letter domain part before the dot.
    const std::pair<const char*, bool> cases[] = {
        {"sir@castle.org", true}, {"@castle.org", false},   {"a@b.c", false},
        {"sir@castle.", false},   {"sir@.castle", false},   {"sir.@castle", false},
        {"a.b@castle", true},     {"sircastle.org", false}, {".sir@castle", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(StringTools::isValidEmailFormat(text), ok) << text;
}

TEST(StringToolsTest, ReplaceAllRestartsOneCharacterOnAndNeverLoops) {
    // The first replacement turns abb into aab. The search goes on from index 1, finds the new
    // "ab" there and gives aaa.
    EXPECT_EQ(StringTools::replaceAll("abb", "ab", "aa"), "aaa");
    EXPECT_EQ(StringTools::replaceAll("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(StringTools::replaceAll("keep", "", "x"), "keep");   // empty search: the input
    EXPECT_EQ(StringTools::replaceAll("axa", "x", "xx"), "axxa");  // would grow for ever: one pass
    TraceCapture traces;
    // Equal search and replacement texts return an empty string and not the input, with a trace to
    // say why.
    EXPECT_EQ(StringTools::replaceAll("same", "a", "a"), "");
    EXPECT_TRUE(traces.saw("Illegal replace call - searchFor and replaceWith params can not be the same"));
    EXPECT_EQ(StringTools::insertAt("Sir Bob", 4, "Brave "), "Sir Brave Bob");
    // An index past the end appends the text.
    EXPECT_EQ(StringTools::insertAt("ab", 99, "c"), "abc");
}

TEST(StringToolsTest, ShortNumbersNeverRoundUpToTheNextUnit) {
    EXPECT_EQ(StringTools::shortenNumber(9999), "9999");
    // The default threshold is five digits, so 9999 stays whole and 12345 becomes 12K.
    EXPECT_EQ(StringTools::shortenNumber(12345), "12K");
    // The long form of thousands is written with zeros, so 12345 loses its last three digits even
    // with two decimals asked for.
    EXPECT_EQ(StringTools::shortenNumber(12345, 5, 2, true), "12,000");
    EXPECT_EQ(StringTools::shortenNumber(1250000), "1.25M");
    EXPECT_EQ(StringTools::shortenNumber(2500000000.0, 5, 1), "2.5B");
    EXPECT_EQ(StringTools::shortenNumber(2500000000.0, 5, 1, true), "2.5 Billion");
    // The unit is chosen before rounding: 999999 is still in thousands and rounds to 1000K, not to
    // 1M.
    EXPECT_EQ(StringTools::shortenNumber(999999), "1000K");
    EXPECT_EQ(StringTools::shortenNumber(999999999), "1000M");
    EXPECT_EQ(StringTools::shortenNumber(500, 3), "500");
    EXPECT_EQ(StringTools::shortenNumber(12.5), "12.5");
}

TEST(StringToolsTest, OrdinalPlaces) {
    // 11, 12 and 13 take "th" in spite of their last digit, and so do 111 to 113, so the last two
    // digits decide. 101 and 122 follow the last digit again.
    const std::pair<int, const char*> cases[] = {{0, "0"},       {1, "1st"},     {2, "2nd"},     {3, "3rd"},
                                                 {4, "4th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},
                                                 {21, "21st"},   {22, "22nd"},   {23, "23rd"},   {101, "101st"},
                                                 {111, "111th"}, {112, "112th"}, {113, "113th"}, {122, "122nd"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(StringTools::convertToPlace(v), text);
}

TEST(StringToolsTest, NamesOfMonthsAndDaysKeepTheMisspeltDecember) {
    EXPECT_EQ(StringTools::getMonthName(11), "Decemeber");
    EXPECT_EQ(StringTools::getMonthName(11, true), "Dec");
    EXPECT_EQ(StringTools::getMonthName(0), "January");
    // Months count from 0 to 11, so 12 and -1 give no value. Days likewise stop at 6.
    EXPECT_EQ(StringTools::getMonthName(12), std::nullopt);
    EXPECT_EQ(StringTools::getMonthName(-1), std::nullopt);
    EXPECT_EQ(StringTools::getDayName(0), "Sunday");
    EXPECT_EQ(StringTools::getDayName(4, true), "Thur");
    EXPECT_EQ(StringTools::getDayName(7), std::nullopt);
}

TEST(StringToolsTest, PlaceholderPassageAndPraise) {
    // -1 asks for the whole passage, and the default call returns 99 characters.
    const std::string all = StringTools::generateLoremIpsum(-1);
    EXPECT_EQ(all.size(), 542u);
    EXPECT_EQ(all.rfind("Lorem ipsum dolor sit amet, consectetuer adipiscing elit.", 0), 0u);
    EXPECT_EQ(all.substr(all.size() - 14), "id est laborum");
    EXPECT_EQ(StringTools::generateLoremIpsum().size(), 99u);
    EXPECT_EQ(StringTools::generateLoremIpsum(1), "");
    EXPECT_EQ(StringTools::generateLoremIpsum(0), "");
    Random r(7);
    std::set<std::string> seen;
    // With 16 phrases, 2000 draws give about 125 of each, so a missing phrase would mean it cannot
    // be drawn. The fixed seed makes the run repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(StringTools::getRandomPraise(&r));
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_TRUE(seen.count("Inspirational"));
}

TEST(StringToolsTest, EscapeLeavesTheSafeSetAlone) {
    EXPECT_EQ(StringTools::escape("Az09@*_+-./"), "Az09@*_+-./");
    EXPECT_EQ(StringTools::escape("a b&c=d"), "a%20b%26c%3Dd");
    // The UTF-8 bytes are decoded first: C3 A9 is code point E9 and takes the two-digit form,
    // while 20AC is above 255 and needs the %u form.
    EXPECT_EQ(StringTools::escape("\xC3\xA9"), "%E9");         // é, below 256
    EXPECT_EQ(StringTools::escape("\xE2\x82\xAC"), "%u20AC");  // €
    EXPECT_EQ(StringTools::escape("\xFF"), "%FF");             // a broken sequence, byte by byte
}

TEST(StringToolsTest, RecordTextFormListsDeclaredFields) {
    const SKValue v("debug_mode", "false");
    EXPECT_EQ(v.toString(), "{name:debug_mode, value:false}");
    EXPECT_EQ(StringTools::toString(Value::object()), "{}");
}

TEST(AdjustColorsTest, GreysTheTrackAndTints) {
    // With the default arguments the filter is an identity and leaves the colour untouched.
    const ColorMatrixFilter none = AdjustColors::HSB();
    EXPECT_EQ(none.applyRgb(0xB8CD00), 0xB8CD00u);
    // A saturation of -100 removes the colour, so the three channels must come out equal.
    const std::uint32_t grey = AdjustColors::HSB(0, -100, 28, 0).applyRgb(0xB8CD00);
    const int r = (grey >> 16) & 0xff, g = (grey >> 8) & 0xff, b = grey & 0xff;
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    // The weighted sum is 184 * 0.3086 + 205 * 0.6094, about 181.7, with nothing from blue. A
    // result above it shows that the 28 has raised the brightness.
    EXPECT_GT(r, 0xB8 * 0.3086 + 0xCD * 0.6094);  // brightened
    // A strength of 0.25 keeps 0.75 of the original and adds a quarter of the tint: 63.75 red, 32
    // green and no blue. Alpha is unchanged.
    const ColorTransform t = AdjustColors::getColor(0xFF8000, 0.25);
    EXPECT_DOUBLE_EQ(t.redMultiplier, 0.75);
    EXPECT_DOUBLE_EQ(t.redOffset, 255 * 0.25);
    EXPECT_DOUBLE_EQ(t.greenOffset, 128 * 0.25);
    EXPECT_DOUBLE_EQ(t.blueOffset, 0);
    EXPECT_DOUBLE_EQ(t.alphaMultiplier, 1);
}

}  // namespace
}  // namespace gld
