/*
 * Follows a tip opened by a screen's doProTip from its slide through its wait and fade to its
 * close, and checks its ring, taps and replacement. The arguments after the text are the bubble
 * frame, the ticks to wait and the ring's place. Bubble and ring have a texture pack each under
 * shared keys, so a replaced tip must not free those of its successor.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "DialogsTestSupport.h"
#include "platform/render/BlendMode.h"

namespace gld::dialogstest {
namespace {

using ProTipBoxTest = DialogsTest;

std::shared_ptr<ProTipBox> tipOf(const std::shared_ptr<BaseMenu>& screen) {
    return std::dynamic_pointer_cast<ProTipBox>(screen->proTipBox);
}

TEST_F(ProTipBoxTest, SlidesUpThenFadesAfterItsTicksAndCloses) {
    auto screen = openScreen();
    screen->doProTip(0, "Visit the tavern, sire.", 1, 999, 1000, 1000);
    auto tip = tipOf(screen);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->parent(), screen->parent());
    auto bubble = tip->proTipBoxImage();
    EXPECT_DOUBLE_EQ(tip->y(), 600);
    step(15);
    EXPECT_GT(tip->y(), 0);
    EXPECT_LT(tip->y(), 300);
    step(15);  // 60 ticks
    EXPECT_DOUBLE_EQ(tip->y(), 0);

    // 999 ticks of waiting, 30 of fading, the close on the next: two ticks a display frame.
    step(499 - 30);  // 998 ticks
    // The wait counts from the opening, so the 60 ticks of sliding are part of the 999: 30 and 469
    // frames make 998 ticks, one short.
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1);
    step(1);
    EXPECT_LT(bubble->alpha(), 1);
    step(14);  // 1,028 ticks
    EXPECT_FALSE(tip->closed());
    // This frame runs ticks 1,029 and 1,030: the first ends the fade and the second closes the
    // tip.
    step(1);
    EXPECT_TRUE(tip->closed());
    EXPECT_FALSE(tip->parent());
    EXPECT_FALSE(pool(ProTipBox::kPool, ProTipBox::kBubbleSequence));
    EXPECT_FALSE(pool(ProTipBox::kPool, ProTipBox::kRingSequence));
}

TEST_F(ProTipBoxTest, TheRingTurnsAndGlowsInWhereItWasPutAndOutlastsTheBubble) {
    auto screen = openScreen();
    screen->doProTip(0, "The arena is this way.", 1, 300, 630, 280);
    auto tip = tipOf(screen);
    auto ring = tip->proTipCircle();
    EXPECT_EQ(ring->blendMode(), BlendModes::byName("add"));
    EXPECT_FALSE(ring->touchable());
    step(60);
    // The counter goes up once a display frame, not once a tick, and the ring has turned one
    // degree for each count.
    EXPECT_EQ(tip->ptcounter(), 60);
    EXPECT_DOUBLE_EQ(ring->alpha(), 0);
    EXPECT_NEAR(ring->rotation(), 60 * std::numbers::pi / 180, 1e-9);
    const Point centre = ring->localToGlobal(Point{ring->pivotX(), ring->pivotY()});
    EXPECT_NEAR(centre.x, 630, 1e-9);
    EXPECT_NEAR(centre.y, 280, 1e-9);
    step(1);
    EXPECT_NEAR(ring->alpha(), 0.05, 1e-6);
    step(20);
    EXPECT_NEAR(ring->alpha(), 0.55, 1e-6);
    step(20);
    EXPECT_NEAR(ring->alpha(), 0.55, 1e-6);
    // Fading from tick 301 (display frame 151): the bubble goes, the ring glows on.
    step(54);
    ASSERT_FALSE(tip->closed());
    EXPECT_LT(tip->proTipBoxImage()->alpha(), 1);
    EXPECT_NEAR(ring->alpha(), 0.55, 1e-6);
}

TEST_F(ProTipBoxTest, ATapClosesItAndItsFadeLaterSparesTheNextTip) {
    auto screen = openScreen();
    screen->doProTip(0, "Tap me.", 1, 999, 1000, 1000);
    auto first = tipOf(screen);
    runFor(2000);
    tapAt(400, 500);  // on the fixture bubble
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first->parent());

    screen->doProTip(0, "Another word.", 2, 999, 1000, 1000);
    auto second = tipOf(screen);
    // At 60 frames a second the first tip's 1,029 ticks of wait and fade would end near 8.6
    // seconds. This run reaches about 9, when the second tip is some 840 ticks into its wait of
    // 999.
    runFor(7000);  // past the time the first tip's fade would have ended
    EXPECT_FALSE(second->closed());
    EXPECT_TRUE(pool(ProTipBox::kPool, ProTipBox::kBubbleSequence));
    EXPECT_TRUE(pool(ProTipBox::kPool, ProTipBox::kRingSequence));
}

TEST_F(ProTipBoxTest, ASecondTipReplacesTheFirstWhoseFadeThenClosesNothing) {
    auto screen = openScreen();
    screen->doProTip(0, "First.", 1, 100, 1000, 1000);
    auto first = tipOf(screen);
    runFor(500);
    screen->doProTip(0, "Second.", 1, 999, 1000, 1000);
    auto second = tipOf(screen);
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first->parent());
    runFor(2000);
    // The first tip's 100 ticks would have run out about 0.8 seconds after it opened, so its fade
    // would have fallen within the 2 seconds just run.
    EXPECT_FALSE(second->closed());
    EXPECT_DOUBLE_EQ(second->proTipBoxImage()->alpha(), 1);
    EXPECT_TRUE(pool(ProTipBox::kPool, ProTipBox::kBubbleSequence));
}

TEST_F(ProTipBoxTest, AFrameThreeTipIgnoresTapsNeverFadesAndGoesWithItsScreen) {
    auto screen = openScreen();
    screen->doProTip(0, "Read the Scroll of Kings.", 3, 10, 1000, 1000);
    auto tip = tipOf(screen);
    runFor(1000);
    tapAt(400, 520);  // on the fixture bubble of frame 3
    runFor(20000);
    // 20 seconds are about 2,400 ticks, far past the 10 asked for: on frame 3 the wait has no
    // effect, and closing the screen is what ends the tip.
    EXPECT_FALSE(tip->closed());
    EXPECT_DOUBLE_EQ(tip->proTipBoxImage()->alpha(), 1);
    screen->killMe();
    EXPECT_TRUE(tip->closed());
    EXPECT_FALSE(pool(ProTipBox::kPool, ProTipBox::kBubbleSequence));
}

TEST_F(ProTipBoxTest, ABubbleFrameTheArtLacksIsTracedAndTheTipStillRuns) {
    auto screen = openScreen();
    screen->doProTip(0, "Lost words.", 9, 20, 1000, 1000);
    auto tip = tipOf(screen);
    EXPECT_TRUE(traced("no frame 9"));
    runFor(1000);
    // 20 ticks of waiting and 30 of fading fit well within the 120 ticks of a second.
    EXPECT_TRUE(tip->closed());
}

}  // namespace
}  // namespace gld::dialogstest
