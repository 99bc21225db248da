/*
 * Checks the line breaking of TextLayout without any real font. The measuring function passed in
 * counts 10 pixels for each code point, so expected breaks can be worked out by hand: a box of 70
 * holds seven characters. A table covers the break rules, and a last test checks the widths
 * reported with the lines.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Utf8.h"

namespace gld {
namespace {

// Every code point is 10 pixels wide.
int tenPerCodePoint(std::string_view s) {
    // Steps by whole sequences, not bytes, so a two-byte letter counts as 10 pixels and not 20.
    int n = 0;
    for (std::size_t pos = 0; pos < s.size(); pos += Utf8::sequenceLength(s, pos)) ++n;
    return n * 10;
}

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

struct BreakCase {
    const char* what;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksAtWordsNewlinesAndInsideOverlongWords) {
    // "ab cdefgh" at 40 shows the order of the rules: "ab c" would fit exactly, but a word is not
    // cut to fill up a line. It starts a new line first and is cut there, into "cdef" and "gh".
    const BreakCase cases[] = {
        {"fits on one line", "one two", 70, {"one two"}},
        {"breaks at the last blank that fits", "one two three", 70, {"one two", "three"}},
        {"no width, no wrapping", "one two three", 0, {"one two three"}},
        {"newlines always break", "one\ntwo", 0, {"one", "two"}},
        {"an empty paragraph is an empty line", "one\n\ntwo", 100, {"one", "", "two"}},
        {"a trailing newline makes a last empty line", "one\n", 100, {"one", ""}},
        {"an empty text is one empty line", "", 100, {""}},
        {"a word too long for any line is cut", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a long word after a short one starts its own line", "ab cdefgh", 40, {"ab", "cdef", "gh"}},
        {"the blank at a break is dropped", "abc   def", 50, {"abc", "def"}},
        {"blanks inside a line are kept", "a  b", 100, {"a  b"}},
        {"a code point wider than the box stands alone", "abc", 5, {"a", "b", "c"}},
        {"multi-byte words are cut between code points",
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         20,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts(TextLayout::breakLines(c.text, c.maxWidth, tenPerCodePoint)), c.lines) << c.what;
    }
}

TEST(TextLayout, LineWidthsAreTheMeasuredWidthsAndStayInsideTheBox) {
    // Twelve characters fit. The lines are "The knight", "rides out at", "dawn with a" and
    // "sandwich"; the second is exactly 120 wide, so a full line must not break early.
    const auto lines = TextLayout::breakLines("The knight rides out at dawn with a sandwich", 120, tenPerCodePoint);
    ASSERT_GT(lines.size(), 1u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.width, tenPerCodePoint(l.text)) << l.text;
        EXPECT_LE(l.width, 120) << l.text;
    }
}

}  // namespace
}  // namespace gld
