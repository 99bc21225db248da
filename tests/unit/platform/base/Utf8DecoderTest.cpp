/*
 * Checks Utf8Decoder one step at a time and then over whole strings. A valid step consumes the
 * full character; an invalid one consumes a single byte and separately reports how far the broken
 * sequence reaches.
 */
#include "platform/base/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace gld {
namespace {

// For valid text, length and span are equal. For broken text, codePoint is the raw first byte,
// length is 1 and span counts the bytes that belong to the bad sequence: E2 82 followed by a plain
// b gives length 1 and span 2.
struct StepCase {
    const char* what;
    std::string text;
    char32_t codePoint;
    std::size_t length;
    std::size_t span;
    bool valid;
};

TEST(Utf8Decoder, EachStepTakesOneCharacterOrOneBadByteAndSaysHowFarTheBrokenSequenceGoes) {
    const StepCase cases[] = {
        {"plain", "a", U'a', 1, 1, true},
        {"two bytes", "\xC3\xA9", U'\u00E9', 2, 2, true},
        {"three bytes", "\xE2\x80\x94", U'\u2014', 3, 3, true},
        {"four bytes", "\xF0\x9F\x90\xB4", U'\U0001F434', 4, 4, true},
        {"a lone continuation byte", "\x80", 0x80, 1, 1, false},
        {"a byte that never starts one", "\xC0\x80", 0xC0, 1, 1, false},
        {"cut short by a plain byte",
         "\xE2\x82"
         "b",
         0xE2, 1, 2, false},
        {"cut short by the end", "\xF0\x9F\x90", 0xF0, 1, 3, false},
        {"an overlong form", "\xE0\x80\xAF", 0xE0, 1, 3, false},
        {"a surrogate", "\xED\xA0\x80", 0xED, 1, 3, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0xF4, 1, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8Decoder::Step s = Utf8Decoder::next(c.text, 0);
        EXPECT_EQ(s.codePoint, c.codePoint);
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.span, c.span);
        EXPECT_EQ(s.valid, c.valid);
    }
    EXPECT_EQ(Utf8Decoder::next("ab", 2).length, 0u) << "nothing is read past the end";
}

TEST(Utf8Decoder, WellFormedIsWholeTextOnly) {
    EXPECT_TRUE(Utf8Decoder::isWellFormed(""));
    EXPECT_TRUE(Utf8Decoder::isWellFormed("Sir Ga\xC3\xABl \xE2\x80\x94 \xF0\x9F\x90\xB4"));
    // The lead byte C3 announces a second byte, but the text ends there.
    EXPECT_FALSE(Utf8Decoder::isWellFormed("Sir Ga\xC3"));
    EXPECT_FALSE(Utf8Decoder::isWellFormed("\xED\xA0\x80"));
}

}  // namespace
}  // namespace gld
