/*
 * Checks the SVG text a clip writes for librsvg: it holds just what is shown, embedded ids stay
 * unique and special characters are escaped. The tests step frames or hide children, count
 * elements in svgText() and in places draw the result as well. Source documents are either
 * fixtures or strings parsed on the spot.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClipTestSupport.h"
#include "platform/clips/Clip.h"

namespace gld {
namespace {

using gld::testing::goodClips;
using gld::testing::occurrences;

// A clip of `frames` frames, each a differently placed square marked by its class name.
std::shared_ptr<const ClipDocument> manyFrames(int frames) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>";
    for (int i = 1; i <= frames; ++i) {
        // The remainder keeps the 10 wide square inside the 100 wide view: frame 57 puts it at x =
        // 57, frame 90 at x = 0.
        svg += "<g data-frame='" + std::to_string(i) + "'><rect class='f" + std::to_string(i) + "' x='" +
               std::to_string(i % 90) +
               "' y='10' width='10' height='10' fill='#ff0000' stroke='#2b1d14'/>"
               "<circle cx='50' cy='50' r='20' fill='#2f5d9f'/></g>";
    }
    svg += "</svg>";
    std::string problem;
    return ClipDocument::parse(svg, "many", problem);
}

TEST(ClipWriter, OnlyTheShownFrameReachesLibrsvg) {
    Clip hundred(manyFrames(100));
    Clip one(manyFrames(1));
    ASSERT_EQ(hundred.totalFrames(), 100);
    hundred.gotoAndStop(57);
    // Frame 57 needs one digit more than frame 1 in the class and one in x, which the allowance of
    // 8 characters below covers.
    const std::string svg = hundred.svgText(100, 100);
    EXPECT_NE(svg.find("class=\"f57\""), std::string::npos);
    EXPECT_EQ(occurrences(svg, "<rect"), 1u);
    // What librsvg parses is about as long for one frame of a hundred as for a clip of one.
    EXPECT_LT(svg.size(), one.svgText(100, 100).size() + 8);
    // The point lies inside the square, which spans 57 to 67 across and 10 to 20 down, clear of
    // its stroke and of the circle.
    EXPECT_EQ(hundred.render(100, 100).at(62, 15), 0xffff0000u);  // frame 57's square, at x = 57
}

TEST(ClipWriter, ChildFramesAndHiddenChildrenAreLeftOut) {
    Clip button = goodClips().instantiate("button");
    button.child("icon").gotoAndStop("no");
    button.child("shine").setVisible(false);
    const std::string svg = button.svgText(200, 100);
    EXPECT_EQ(occurrences(svg, "<circle"), 0u);  // the icon's "yes" frame
    EXPECT_EQ(occurrences(svg, "<path"), 1u);    // its "no" frame, in the one clip frame shown
    EXPECT_EQ(occurrences(svg, "<ellipse"), 0u);
    // The data attributes steer the clip itself and are not passed on.
    EXPECT_EQ(svg.find("data-"), std::string::npos);
}

TEST(ClipWriter, EmbeddedIdsAndTheirReferencesAreMadeUnique) {
    Clip slot = goodClips().instantiate("inventoryButton");
    const std::string svg = slot.svgText(80, 80);
    // The quote before the name keeps this from matching the prefixed id, so the outer and the
    // embedded gradient are counted apart, each with its one reference.
    EXPECT_EQ(occurrences(svg, "id=\"shade\""), 1u);
    EXPECT_EQ(occurrences(svg, "url(#shade)"), 1u);
    EXPECT_EQ(occurrences(svg, "id=\"gld-e1-shade\""), 1u);
    EXPECT_EQ(occurrences(svg, "url(#gld-e1-shade)"), 1u);
}

TEST(ClipWriter, AttributeValuesAreWrittenBackEscaped) {
    std::string problem;
    auto doc = ClipDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><g class='a&amp;b &quot;c&quot; &lt;d&gt;'>"
        "<text x='0' y='8' font-size='8'>x &amp; y &lt; z</text></g></svg>",
        "escapes", problem);
    ASSERT_TRUE(doc) << problem;
    const Clip clip(doc);
    const std::string svg = clip.svgText(10, 10);
    // Parsing turns the entities into plain characters, so the writer has to escape them again for
    // the SVG to stay readable.
    EXPECT_NE(svg.find("class=\"a&amp;b &quot;c&quot; &lt;d&gt;\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("x &amp; y &lt; z"), std::string::npos) << svg;
    gld::testing::TraceCapture trace;
    Bitmap b(10, 10);
    EXPECT_TRUE(clip.draw(b));
    EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
}  // namespace gld
