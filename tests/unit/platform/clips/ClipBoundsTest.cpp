/*
 * Checks the rectangles that Clip and its children report, using prepared clips as well as SVG
 * written inline. Bounds follow the frame shown and the scale set on a child, and are not cut to
 * the view box. Setting a child's width works through the same measurement, so a child missing
 * from the frame cannot be given one.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClipTestSupport.h"
#include "platform/clips/Clip.h"

namespace gld {
namespace {

using gld::testing::goodClips;

// Compares with a small tolerance, since measured coordinates are floating point; the text names
// the case in a failure.
void expectRect(const ClipRect& r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-6) << what;
    EXPECT_NEAR(r.y, y, 1e-6) << what;
    EXPECT_NEAR(r.width, w, 1e-6) << what;
    EXPECT_NEAR(r.height, h, 1e-6) << what;
}

// Wraps the body in an SVG root so that a test can state its shapes and view box on the spot; a
// parse problem is shown in the failure message.
Clip inlineClip(const std::string& body, const std::string& viewBox = "0 0 100 100") {
    std::string problem;
    auto doc = ClipDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" + viewBox + "'>" + body + "</svg>", "inline", problem);
    EXPECT_TRUE(doc) << problem;
    return Clip(doc);
}

TEST(ClipBounds, EachFrameIsMeasuredInTheClipsOwnCoordinates) {
    struct Case {
        int frame;
        double x, y, w, h;
    };
    const std::vector<Case> cases{
        {1, -10, -10, 20, 20},
        {2, 10, 10, 20, 20},
        {3, -41, -41, 12, 32},  // the stroke of 2 counts, half of it outside the shape
    };
    Clip clip = goodClips().instantiate("squares");
    for (const Case& c : cases) {
        clip.gotoAndStop(c.frame);
        expectRect(clip.bounds(), c.x, c.y, c.w, c.h, "frame " + std::to_string(c.frame));
    }
    // Frames can also be chosen by label; with no shapes shown the rectangle is empty.
    clip.gotoAndStop("empty");
    EXPECT_TRUE(clip.bounds().empty());
}

TEST(ClipBounds, BoundsAreTheShapesEvenInLayersAndBeyondTheViewBox) {
    // librsvg measures a group with opacity or a filter by its offscreen layer, cut to the
    // viewport; the shapes inside are what counts.
    struct Case {
        const char* body;
        double x, y, w, h;
    };
    const char* blur = "<defs><filter id='blur'><feGaussianBlur stdDeviation='2'/></filter></defs>";
    const std::vector<Case> cases{
        {"<rect x='-30' y='-30' width='20' height='20'/>", -30, -30, 20, 20},
        {"<g opacity='0.5'><rect x='-30' y='-30' width='20' height='20'/></g>", -30, -30, 20, 20},
        {"<g style='opacity: 0.5'><rect x='-30' y='-30' width='20' height='20'/></g>", -30, -30, 20, 20},
        {"<g filter='url(#blur)'><rect x='0' y='0' width='5' height='5'/></g>", 0, 0, 5, 5},
        {"<g opacity='0.2' filter='url(#blur)'><rect x='-8' y='-8' width='200' height='4'/></g>", -8, -8, 200, 4},
    };
    for (const Case& c : cases) {
        // The view box covers only -10 to 10 on both axes, so a measure cut to it would lose the
        // rectangle at -30 and shorten the one that runs from -8 to 192. The blur must not widen
        // the 5 by 5 square either.
        const Clip clip = inlineClip(std::string(blur) + c.body, "-10 -10 20 20");
        expectRect(clip.bounds(), c.x, c.y, c.w, c.h, c.body);
    }
}

TEST(ClipBounds, ChildrenAreMeasuredAsTheyAreShown) {
    Clip clip = goodClips().instantiate("children");
    expectRect(clip.child("bar").bounds(), 0, 50, 100, 10, "bar");
    expectRect(clip.child("lamp").bounds(), 80, 0, 20, 20, "lamp");
    clip.child("bar").setScaleX(0.5);
    expectRect(clip.child("bar").bounds(), 0, 50, 50, 10, "bar at half width");
    clip.child("centred").setWidth(50);
    // The child scales about its own origin, here its middle: at width 50 it spans 25 to 75, still
    // centred on 50, while the bar above kept its left edge at 0.
    expectRect(clip.child("centred").bounds(), 25, 70, 50, 10, "centred at width 50");
    // A hidden or transparent child still has its bounds; it adds nothing to the clip's own.
    clip.child("hideMe").setVisible(false);
    clip.child("white").setAlpha(0);
    expectRect(clip.child("hideMe").bounds(), 40, 0, 20, 20, "hidden");
    expectRect(clip.child("white").bounds(), 0, 0, 20, 20, "transparent");
    // The remaining children span this alone: the bar starts at 0, the lamp has its top at 0 and
    // its right edge at 80 + 20 = 100, and the centred child ends at 70 + 10 = 80.
    expectRect(clip.bounds(), 0, 0, 100, 80, "whole clip");
}

// Measures are kept by the instance's state: instances of one class in other states, and one
// instance going back to an earlier state, each get their own.
TEST(ClipBounds, EachStateOfAClassIsMeasuredAsItIs) {
    Clip a = goodClips().instantiate("squares");
    Clip b = goodClips().instantiate("squares");
    a.gotoAndStop(2);
    expectRect(a.bounds(), 10, 10, 20, 20, "a at frame 2");
    // Measured after a, so a result kept for the class alone would wrongly give b the rectangle of
    // frame 2.
    expectRect(b.bounds(), -10, -10, 20, 20, "b at frame 1");
    a.gotoAndStop(1);
    expectRect(a.bounds(), -10, -10, 20, 20, "a back at frame 1");

    Clip c = goodClips().instantiate("children");
    Clip d = goodClips().instantiate("children");
    c.child("bar").setScaleX(0.5);
    expectRect(c.child("bar").bounds(), 0, 50, 50, 10, "c's bar at half width");
    expectRect(d.child("bar").bounds(), 0, 50, 100, 10, "d's bar untouched");
    c.child("bar").setScaleX(1);
    expectRect(c.child("bar").bounds(), 0, 50, 100, 10, "c's bar whole again");
}

TEST(ClipBounds, AChildMissingFromTheShownFrameIsEmpty) {
    Clip clip = inlineClip(
        "<g data-frame='1'><rect id='only' x='10' y='10' width='5' height='5'/></g>"
        "<g data-frame='2'><rect x='0' y='0' width='1' height='1'/></g>");
    // The child handle is taken in frame 1 and stays usable after the frame changes; it just finds
    // no shape to measure.
    ClipChild only = clip.child("only");
    expectRect(only.bounds(), 10, 10, 5, 5, "frame 1");
    clip.gotoAndStop(2);
    EXPECT_TRUE(only.bounds().empty());
    gld::testing::TraceCapture trace;
    only.setWidth(20);  // nothing to take a width from: traced, left alone
    EXPECT_TRUE(trace.saw("only"));
    EXPECT_EQ(only.scaleX(), 1);
}

TEST(ClipBounds, WidthIsTakenFromTheUnscaledChild) {
    Clip clip = goodClips().instantiate("children");
    ClipChild bar = clip.child("bar");
    // The bar is 100 wide unscaled, so width 30 sets scale 0.3 and 80 then sets 0.8. Working from
    // the current width instead would make each result depend on the one before.
    for (double w : {30.0, 80.0, 5.0, 100.0}) {
        bar.setWidth(w);
        EXPECT_NEAR(bar.width(), w, 1e-6);
        EXPECT_NEAR(bar.scaleX(), w / 100, 1e-9);
    }
}

}  // namespace
}  // namespace gld
