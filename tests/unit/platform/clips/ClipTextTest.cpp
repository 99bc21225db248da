/*
 * Checks how text fields of a clip are laid out, coloured and drawn. Most tests take a fresh
 * "panel" fixture, set a text through a child handle and then look at two results: the SVG text,
 * where each drawn line is one tspan, and the rendered bitmap, where ink is measured. The panel is
 * drawn 200 x 300 with three fields stacked in boxes 100 high: story from row 0, title from row
 * 100 and count from row 200.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClipTestSupport.h"
#include "platform/clips/Clip.h"

namespace gld {
namespace {

using gld::testing::goodClips;
using gld::testing::inkedRowBands;
using gld::testing::inkOf;
using gld::testing::occurrences;
using gld::testing::TraceCapture;

const char* kLong =
    "Sire, the dragon of the northern hills has eaten the miller's cow, the miller's second cow and, "
    "some say, a little of the miller.";

// The part of the panel's bitmap that one field's box covers, as a bitmap of its own.
Bitmap boxOf(const Bitmap& panel, int top) {
    // The result uses coordinates of the box: panel row 235 with top 200 becomes row 35. The panel
    // has to be at least 200 wide and top + 100 high.
    Bitmap out(200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) out.set(x, y, panel.at(x, top + y));
    }
    return out;
}

TEST(ClipText, LongTextsWrapIntoTheBox) {
    Clip panel = goodClips().instantiate("panel");
    ClipChild story = panel.textField("story");
    ASSERT_TRUE(story.valid());
    story.setText(kLong);
    EXPECT_EQ(story.text(), kLong);
    EXPECT_GE(occurrences(panel.svgText(200, 300), "<tspan"), 3u);
    const Bitmap box = boxOf(panel.render(200, 300), 0);
    // The bands are counted in the story's box alone, so the other two fields cannot add to them.
    EXPECT_GE(inkedRowBands(box, 0, 0, 200, 100), 3);
    const auto ink = inkOf(box);
    EXPECT_GE(ink.minX, 0);
    EXPECT_LE(ink.maxX, 199);
    // The same lines at any scale: line breaking is measured at the field's own size.
    EXPECT_EQ(occurrences(panel.svgText(400, 600, ClipMatrix::scaling(2, 2)), "<tspan"),
              occurrences(panel.svgText(200, 300), "<tspan"));
}

TEST(ClipText, LinesBreakAtNewlinesAndOnlyWhereTheFieldWraps) {
    struct Case {
        const char* field;
        std::string text;
        std::size_t lines;
    };
    const std::vector<Case> cases{
        {"story", "One", 1},    {"story", "One\nTwo\nThree", 3},
        {"story", "", 0},       {"count", kLong, 1},  // data-wrap="false"
        {"count", "10\n20", 2},
    };
    for (const Case& c : cases) {
        // A new panel for each case gives the two untouched fields their fixture texts again, one
        // line each. "One\nTwo\nThree" therefore expects 3 + 2 = 5 tspans, and an empty story 0 +
        // 2.
        Clip panel = goodClips().instantiate("panel");
        panel.textField(c.field).setText(c.text);
        const std::string svg = panel.svgText(200, 300);
        // Only the one field changed; the others keep their single drawn line.
        EXPECT_EQ(occurrences(svg, "<tspan"), c.lines + 2) << c.field << ": " << c.text;
    }
}

TEST(ClipText, AFieldThatDoesNotWrapShrinksALongLineToItsWidth) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    for (const Case c : {Case{"1,000", false}, Case{"Dynamic Battle Buttons Are Off", true}, Case{kLong, true}}) {
        Clip panel = goodClips().instantiate("panel");
        panel.textField("count").setText(c.text);
        const std::string svg = panel.svgText(200, 300);
        // The searched attributes are those of the count field at its full size of 18, so not
        // finding them means that the line was shrunk.
        EXPECT_EQ(svg.find("font-size=\"18\" text-anchor=\"end\"") == std::string::npos, c.shrinks) << c.text;
    }
    // Never below half its size: a text far too long still passes the box.
    Clip panel = goodClips().instantiate("panel");
    panel.textField("count").setText(kLong);
    // Half of 18 is 9, the smallest size this field may reach.
    EXPECT_NE(panel.svgText(200, 300).find("font-size=\"9\""), std::string::npos);
}

TEST(ClipText, AlignmentPlacesTheLinesInTheBox) {
    Clip panel = goodClips().instantiate("panel");
    panel.textField("story").setText("Left");
    panel.textField("title").setText("Mid");
    panel.textField("count").setText("1,000");
    const Bitmap b = panel.render(200, 300);

    // Each box is cut out first, so the limits below are positions inside a 200 x 100 box and not
    // in the panel.
    const auto story = inkOf(boxOf(b, 0));
    EXPECT_LE(story.minX, 4);
    EXPECT_LE(story.minY, 8);  // at the top

    const auto title = inkOf(boxOf(b, 100));
    // The middle of the ink is compared with the middle of the box, 100 across and 50 down, with
    // some room for the shapes of the letters.
    EXPECT_NEAR((title.minX + title.maxX) / 2.0, 100, 3);
    EXPECT_NEAR((title.minY + title.maxY) / 2.0, 50, 8);  // in the middle

    const auto count = inkOf(boxOf(b, 200));
    EXPECT_GE(count.maxX, 194);
    EXPECT_GE(count.maxY, 85);  // at the bottom (descenders and line gap below the digits)
}

TEST(ClipText, ColourIsTheDrawnFillUntilCodeSetsOne) {
    Clip panel = goodClips().instantiate("panel");
    ClipChild title = panel.textField("title");
    // Before any call to setColor the field answers with the fill from its SVG.
    EXPECT_EQ(title.color(), 0x2b1d14u);
    title.setText("RED");
    title.setColor(0xFF0000);
    EXPECT_EQ(title.color(), 0xFF0000u);
    const Bitmap b = panel.render(200, 300);
    std::uint32_t reddest = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = b.at(x, y);
            // Smoothed letter edges have partial alpha and are passed over. Among opaque pixels
            // the larger number has more red, then more green, then more blue, so a maximum of
            // exactly 0xffff0000 means pure red was drawn and no tint of it came out higher.
            if ((p >> 24) == 255) reddest = std::max(reddest, p);
        }
    }
    EXPECT_EQ(reddest, 0xffff0000u);
}

TEST(ClipText, AnyTextIsSafeToShow) {
    const std::vector<std::string> texts{
        "<b>&amp; \"quoted\" 'single' </b>]]>",
        [] {
            // The literal is split because a hex escape takes in every hex digit after it: written
            // together, "\x01control" would read the c as part of the number.
            const char raw[] =
                "nul\0and"
                "\x01"
                "control"
                "\x7f";
            // The explicit length keeps the embedded nul, where a plain conversion would stop
            // after "nul". One is taken off for the terminator.
            return std::string(raw, sizeof raw - 1);
        }(),
        "\xff\xfe broken \xc3 UTF-8 \xed\xa0\x80",
        [] {
            std::string many;
            // Five bytes 20000 times make a text of 100,000 bytes, far more than the box can show.
            for (int i = 0; i < 20000; ++i) many += "word ";
            return many;
        }(),
        std::string(1500, 'W'),  // one word wider than the box: broken inside
        "émoji 🐉 and ÿ",
    };
    for (const std::string& t : texts) {
        Clip panel = goodClips().instantiate("panel");
        panel.textField("story").setText(t);
        // Starts after the text is set, so that only traces from drawing are caught.
        TraceCapture trace;
        Bitmap b(200, 300);
        EXPECT_TRUE(panel.draw(b)) << t.substr(0, 40);
        // The streamed message is evaluated only when the check fails, and then there is a first
        // line to print.
        EXPECT_TRUE(trace.lines.empty()) << trace.lines.front();
        EXPECT_GT(inkOf(boxOf(b, 0)).count, 0) << t.substr(0, 40);
    }
}

TEST(ClipText, OnlyTextFieldsTakeTexts) {
    Clip clip = goodClips().instantiate("children");
    TraceCapture trace;
    // Asking for a text field by the name of another kind of child gives an invalid handle and a
    // trace, while child() below finds the same element.
    EXPECT_FALSE(clip.textField("white").valid());
    EXPECT_TRUE(trace.saw("children", "white"));
    ClipChild white = clip.child("white");
    EXPECT_FALSE(white.isTextField());
    // The handle is valid here, yet both setters leave the child as it was and trace the reason.
    white.setText("hello");
    white.setColor(0xff0000);
    EXPECT_EQ(white.text(), "");
    EXPECT_TRUE(trace.saw("white", "no text field"));
}

TEST(ClipText, AnUnknownFaceIsDrawnWithTheDefaultFace) {
    std::string problem;
    auto doc = ClipDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 40'>"
        "<text id='t' data-box='0 0 100 40' data-face='NoSuchFace12'>Hello</text></svg>",
        "faces", problem);
    ASSERT_TRUE(doc);
    const std::string svg = Clip(doc).svgText(100, 40);
    // Both halves matter: the unknown name must be gone from the SVG and the default face must
    // stand in its place.
    EXPECT_EQ(svg.find("NoSuchFace12"), std::string::npos) << svg;
    EXPECT_NE(svg.find("font-family=\"Albertus-Medium18\""), std::string::npos) << svg;
}

TEST(ClipText, AnUnderlineRunsUnderItsWordsAloneOnEveryLine) {
    std::string problem;
    auto doc = ClipDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 100'>"
        "<text id='t' data-box='0 0 300 100' data-face='Albertus-Medium18' data-size='20' fill='#2f5d9f' "
        "text-decoration='underline'>short</text></svg>",
        "underline", problem);
    ASSERT_TRUE(doc) << problem;
    Clip clip(doc);
    // Bands of rows holding a long unbroken run of ink (no letter at this size has one): the
    // underlines, each as long as its longest run.
    const auto underlined = [](const Bitmap& b, int& length) {
        int bands = 0;
        bool inBand = false;
        length = 0;
        for (int y = 0; y < b.height; ++y) {
            int run = 0, longest = 0;
            for (int x = 0; x < b.width; ++x) {
                // A single pixel below a quarter of full alpha ends the run, so gaps between
                // letters keep ordinary text rows short.
                run = (b.at(x, y) >> 24) >= 64 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            // Rows with a run of 24 pixels or more count as underline, and neighbouring rows of
            // this kind merge into one band, so a thick line is not counted twice.
            const bool line = longest >= 24;
            if (line && !inBand) ++bands;
            inBand = line;
            if (line) length = std::max(length, longest);
        }
        return bands;
    };
    int shortLine = 0;
    EXPECT_GE(underlined(clip.render(300, 100), shortLine), 1) << clip.svgText(300, 100);
    // The newline gives two lines with an underline each, hence at least two bands. The reported
    // length is that of the longer one.
    clip.textField("t").setText("a much longer line\nand a second");
    int longLine = 0;
    EXPECT_GE(underlined(clip.render(300, 100), longLine), 2) << "each line is underlined";
    EXPECT_LT(shortLine, 70) << "as long as the word, not the box";
    EXPECT_GT(longLine, 2 * shortLine);
}

}  // namespace
}  // namespace gld
