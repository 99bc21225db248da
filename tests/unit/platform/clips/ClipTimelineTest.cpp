/*
 * Steps clips and their children through frames and checks how children are looked up and keep
 * their state. Frames count from 1, and a refused step returns false, leaves the frame alone and
 * is traced. A child handle refers to state held by the clip, so separate lookups see the same
 * changes, while a copied clip has state of its own. A handle without a child, or one whose clip
 * is gone, answers with defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "ClipTestSupport.h"
#include "platform/clips/Clip.h"

namespace gld {
namespace {

using gld::testing::goodClips;
using gld::testing::TraceCapture;

TEST(ClipTimeline, FramesAndLabelsComeFromTheFrameGroupsInOrder) {
    const Clip clip = goodClips().instantiate("squares");
    EXPECT_EQ(clip.totalFrames(), 4);
    EXPECT_EQ(clip.currentFrame(), 1);
    // Frame 3 has no label and so no entry here, though it counts towards the four frames.
    EXPECT_EQ(clip.labels(), (std::vector<ClipLabel>{{"red", 1}, {"blue", 2}, {"empty", 4}}));
}

// One row of the goto table. The variant lets frame numbers and labels share the table, although
// they go to different overloads of gotoAndStop.
struct Step {
    std::variant<int, std::string> target;
    bool moves;
    int frame;          // where the clip stands afterwards
    std::string label;  // its currentLabel then
};

TEST(ClipTimeline, GotoAndStopByNumberOrLabel) {
    // Each step starts from frame 2 ("blue").
    const std::vector<Step> steps{
        {1, true, 1, "red"},
        {3, true, 3, "blue"},  // an unlabelled frame reports the label before it
        {4, true, 4, "empty"},
        {std::string("red"), true, 1, "red"},
        {std::string("empty"), true, 4, "empty"},
        {0, false, 2, "blue"},
        {5, false, 2, "blue"},
        {-1, false, 2, "blue"},
        {std::string("missing"), false, 2, "blue"},
        {std::string(""), false, 2, "blue"},
    };
    for (const Step& s : steps) {
        Clip clip = goodClips().instantiate("squares");
        // Starting from frame 2 shows that a refused step stays where it was, since falling back
        // to frame 1 would be noticed.
        ASSERT_TRUE(clip.gotoAndStop(2));
        // Created after the first step, so that it hears only the step under test.
        TraceCapture trace;
        // The generic lambda is called with the type held in the variant, which picks the overload
        // for a number or for a label.
        const bool moved = std::visit([&](const auto& t) { return clip.gotoAndStop(t); }, s.target);
        const std::string what = std::holds_alternative<int>(s.target) ? std::to_string(std::get<int>(s.target))
                                                                       : "'" + std::get<std::string>(s.target) + "'";
        EXPECT_EQ(moved, s.moves) << what;
        EXPECT_EQ(clip.currentFrame(), s.frame) << what;
        EXPECT_EQ(clip.currentLabel(), s.label) << what;
        EXPECT_EQ(trace.saw("squares"), !s.moves) << what;  // a refused step says which clip
    }
}

TEST(ClipTimeline, AClipWithoutFrameGroupsHasOneFrame) {
    Clip clip = goodClips().instantiate("children");
    EXPECT_EQ(clip.totalFrames(), 1);
    EXPECT_TRUE(clip.labels().empty());
    EXPECT_EQ(clip.currentLabel(), "");
    TraceCapture quiet;
    // Frame 2 is already out of range for a clip of one frame.
    EXPECT_FALSE(clip.gotoAndStop(2));
}

TEST(ClipChildren, ChildrenHaveTimelinesOfTheirOwn) {
    Clip clip = goodClips().instantiate("button");
    ClipChild icon = clip.child("icon");
    ASSERT_TRUE(icon.valid());
    EXPECT_EQ(icon.totalFrames(), 2);
    EXPECT_EQ(icon.labels(), (std::vector<ClipLabel>{{"yes", 1}, {"no", 2}}));
    EXPECT_TRUE(icon.gotoAndStop("no"));
    EXPECT_EQ(icon.currentFrame(), 2);
    EXPECT_EQ(icon.currentLabel(), "no");
    // The child keeps its frame while the clip steps: the same id in both frames is one child.
    EXPECT_TRUE(clip.gotoAndStop("down"));
    // A new lookup after the step still finds frame 2, so the state does not hang on the earlier
    // handle.
    EXPECT_EQ(clip.child("icon").currentFrame(), 2);
    TraceCapture trace;
    EXPECT_FALSE(icon.gotoAndStop(3));
    // The trace names both the child and the clip it belongs to.
    EXPECT_TRUE(trace.saw("icon", "button"));
    EXPECT_EQ(icon.currentFrame(), 2);
    // A child without frame groups has one frame.
    EXPECT_EQ(clip.child("shine").totalFrames(), 1);
}

TEST(ClipChildren, ChildrenAreFoundAtAnyDepthAndByPath) {
    // The clip is const, yet its children can still be stepped through the handles that child()
    // returns.
    const Clip clip = goodClips().instantiate("bars");
    struct Case {
        std::string lookup;
        std::string path;
    };
    const std::vector<Case> cases{
        {"hungerBar", "hungerBar"},
        {"barGradient", "hungerBar/barGradient"},  // the first in document order
        {"hungerBar/barGradient", "hungerBar/barGradient"},
        {"fatigueBar/barGradient", "fatigueBar/barGradient"},
    };
    for (const Case& c : cases) {
        const ClipChild child = clip.child(c.lookup);
        EXPECT_TRUE(child.valid()) << c.lookup;
        EXPECT_EQ(child.path(), c.path) << c.lookup;
        // For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is the name. "hungerBar/barGradient" gives "barGradient".
        EXPECT_EQ(child.name(), c.path.substr(c.path.rfind('/') + 1)) << c.lookup;
    }
    // Looking up a child from a child still gives the path from the clip downwards.
    EXPECT_EQ(clip.child("fatigueBar").child("barGradient").path(), "fatigueBar/barGradient");

    // Two children of the same name under different parents change independently.
    clip.child("fatigueBar/barGradient").gotoAndStop("red");
    // Only the fatigue bar's gradient moved to "red", its frame 2. The lookup by full path kept
    // the hunger bar's gradient out of it.
    EXPECT_EQ(clip.child("hungerBar/barGradient").currentFrame(), 1);
    EXPECT_EQ(clip.child("fatigueBar/barGradient").currentFrame(), 2);
}

TEST(ClipChildren, AMissingChildIsAnInertHandleAndATrace) {
    const Clip clip = goodClips().instantiate("bars");
    TraceCapture trace;
    ClipChild none = clip.child("thirstBar");
    EXPECT_FALSE(none.valid());
    EXPECT_TRUE(trace.saw("bars", "thirstBar"));
    // A path fails as a whole when its last part is missing, even though "hungerBar" exists.
    EXPECT_FALSE(clip.child("hungerBar/thirst").valid());
    EXPECT_FALSE(clip.child("").valid());
    EXPECT_FALSE(clip.hasChild("thirstBar"));
    EXPECT_TRUE(clip.hasChild("fatigueBar/barGradient"));
    // Every call on the inert handle is harmless and answers with the defaults.
    none.setVisible(false);
    none.setText("x");
    // Frame 1 is refused too, although the handle reports one frame.
    EXPECT_FALSE(none.gotoAndStop(1));
    EXPECT_EQ(none.totalFrames(), 1);
    EXPECT_TRUE(none.bounds().empty());
    EXPECT_FALSE(none.child("x").valid());
}

TEST(ClipChildren, AHandleOutlivingItsClipDoesNothing) {
    // Declared outside the block so that it is still there when the clip is destroyed at the
    // closing brace.
    ClipChild icon;
    {
        Clip clip = goodClips().instantiate("button");
        icon = clip.child("icon");
        ASSERT_TRUE(icon.valid());
    }
    EXPECT_FALSE(icon.valid());
    // The name is the one answer that survives the clip; the others below fall back to defaults.
    EXPECT_EQ(icon.name(), "icon");
    EXPECT_FALSE(icon.isTextField());
    EXPECT_EQ(icon.text(), "");
    icon.setVisible(false);
    icon.setTint(0xff0000);
    EXPECT_FALSE(icon.gotoAndStop(2));
    // This is the default answer, as the step to frame 2 above was refused.
    EXPECT_EQ(icon.currentFrame(), 1);
    EXPECT_TRUE(icon.bounds().empty());
}

TEST(ClipChildren, ACopiedClipChangesIndependently) {
    Clip original = goodClips().instantiate("button");
    // Stepped before copying, so the copy starts with the icon at "no" and has to be moved to
    // "yes" by itself.
    original.child("icon").gotoAndStop("no");
    Clip copy = original;
    copy.gotoAndStop("down");
    copy.child("icon").gotoAndStop("yes");
    copy.textField("txt").setText("Copy");
    EXPECT_EQ(original.currentFrame(), 1);
    EXPECT_EQ(original.child("icon").currentFrame(), 2);
    EXPECT_EQ(original.textField("txt").text(), "OK");
    EXPECT_EQ(copy.child("icon").currentFrame(), 1);
    EXPECT_EQ(copy.textField("txt").text(), "Copy");

    Clip moved = std::move(copy);
    // The moved-to clip takes over the state, here the frame "down" set on the copy.
    EXPECT_EQ(moved.currentFrame(), 2);
    EXPECT_EQ(copy.totalFrames(), 1);  // NOLINT(bugprone-use-after-move): a moved-from clip is empty
}

TEST(ClipChildren, StateSetOnAChildSticksUntilChanged) {
    Clip clip = goodClips().instantiate("children");
    ClipChild bar = clip.child("bar");
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(bar.scaleX(), 1);
    EXPECT_EQ(bar.tint(), 0xFFFFFFu);
    EXPECT_EQ(bar.alpha(), 1);
    bar.setVisible(false);
    bar.setScaleX(0.25);
    bar.setTint(0x123456);
    bar.setAlpha(7);
    // The order counts: 7 is first clamped to 1, then the NaN has to leave that 1 in place.
    bar.setAlpha(std::nan(""));
    // A second handle reads the values back, so they must be stored with the clip and not in the
    // handle that set them.
    const ClipChild again = clip.child("bar");
    EXPECT_FALSE(again.visible());
    EXPECT_EQ(again.scaleX(), 0.25);
    EXPECT_EQ(again.tint(), 0x123456u);
    EXPECT_EQ(again.alpha(), 1);  // clamped to 0..1; a value that is not a number is ignored
}

}  // namespace
}  // namespace gld
