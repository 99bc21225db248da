/*
 * Checks how Utf8 repairs byte strings that may be malformed and how it steps through them. A
 * table pins the repaired form of each kind of damage, a second test feeds the result back in, and
 * a third walks a string by code point.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace gld {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct SanitizeCase {
    const char* what;
    std::string in;
    std::string out;
};

TEST(Utf8, SanitizeKeepsGoodTextAndReplacesEveryMalformedSequence) {
    // Some literals are split because a hex escape swallows the hex digits after it, so a "b" or
    // "d" must start a new piece. The input with a zero byte passes its length, 8, or the string
    // would end there. A cut sequence gives one R however many bytes it has, while four impossible
    // start bytes give four.
    const SanitizeCase cases[] = {
        {"plain and accented text is kept", "Sir Ga\xC3\xABl \xE2\x80\x94 \xF0\x9F\x90\xB4",
         "Sir Ga\xC3\xABl \xE2\x80\x94 \xF0\x9F\x90\xB4"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         "a" + R + "b"},
        {"bytes that never start a sequence", "\xC0\xC1\xF5\xFF", R + R + R + R},
        {"a sequence cut short by a plain byte",
         "a\xE2\x82"
         "b",
         "a" + R + "b"},
        {"a sequence cut short by the end", "ab\xF0\x9F\x90", "ab" + R},
        {"an overlong encoding", "\xE0\x80\xAF", R},
        {"a surrogate", "\xED\xA0\x80", R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R},
        {"a cut sequence followed by a good one", "\xE2\x82\xC3\xA9", R + "\xC3\xA9"},
        {"line ends are made \\n", "a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"tabs become blanks, other controls go",
         std::string("a\tb\0c\x01\x7F"
                     "d",
                     8),
         "a bcd"},
        {"C1 controls go",
         "a\xC2\x85"
         "b",
         "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::sanitize(c.in), c.out) << c.what;
}

TEST(Utf8, SanitizedTextIsAFixedPoint) {
    const std::string hostile =
        "\xFF\xE2\x82\r\n\xF0\x9F\x90\xB4\xED\xA0\x80"
        "end\xC3";
    const std::string once = Utf8::sanitize(hostile);
    EXPECT_EQ(Utf8::sanitize(once), once);
}

TEST(Utf8, SequenceLengthStepsWholeCodePoints) {
    const std::string s = "a\xC3\xA9\xE2\x80\x94\xF0\x9F\x90\xB4";
    std::vector<std::size_t> steps;
    // The returned length moves the position through 0, 1, 3 and 6; a 0 before the end would loop
    // forever.
    for (std::size_t pos = 0; pos < s.size(); pos += Utf8::sequenceLength(s, pos)) {
        steps.push_back(Utf8::sequenceLength(s, pos));
    }
    EXPECT_EQ(steps, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(Utf8::sequenceLength(s, s.size()), 0u);
    EXPECT_EQ(Utf8::sequenceLength("\xE2\x80", 0), 1u) << "a cut sequence steps one byte, never past the end";
}

}  // namespace
}  // namespace gld
