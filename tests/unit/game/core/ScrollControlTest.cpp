/*
 * Drives ScrollControl with made-up touches, wheel turns and frames on a stage and checks where
 * the content ends up. Input changes only the scroller's state; the content moves when the stage
 * advances a frame. While a touch holds the content, a frame's speed is an eighth of the way left
 * to the follow point. After the release the speed drops to 95 percent per frame until it is below
 * one, and movement stops at the viewport's edges. init needs its target on the stage, so
 * content() adds the sprite there at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreServicesTestSupport.h"
#include "game/core/ScrollControl.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

using Kind = InputEvent::Kind;

// The helpers are public because the lambdas in one table call them through a ScrollControlTest
// reference, which protected access from the derived test class would not allow.
class ScrollControlTest : public ::testing::Test {
public:
    // A sprite of the given size holding one quad, at (x, y) in `parent` (the stage by default).
    std::shared_ptr<Sprite> content(double w, double h, double x = 0, double y = 0,
                                    DisplayObjectContainer* parent = nullptr) {
        auto s = std::make_shared<Sprite>();
        s->addChild(std::make_shared<Quad>(w, h));
        s->setPosition(x, y);
        (parent ? *parent : static_cast<DisplayObjectContainer&>(*stage)).addChild(s);
        return s;
    }
    // Hands the event to the stage at once without advancing a frame, so tests can check the state
    // between the input and the movement.
    void input(Kind kind, double x, double y, double delta = 0) {
        InputEvent e;
        e.kind = kind;
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
        e.delta = static_cast<float>(delta);
        stage->handleInput(e);
    }
    void began(double x, double y) { input(Kind::TouchBegan, x, y); }
    void moved(double x, double y) { input(Kind::TouchMoved, x, y); }
    void ended(double x, double y) { input(Kind::TouchEnded, x, y); }
    // Places the pointer in the middle of the 800 × 600 stage.
    void wheel(double delta) { input(Kind::Wheel, 400, 300, delta); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->advanceFrame();
    }

    // Declared before scroller and therefore destroyed after it, so the scroller goes away while
    // its stage still exists.
    std::shared_ptr<Stage> stage = Stage::create();
    ScrollControl scroller;
};

TEST_F(ScrollControlTest, AHeldDragCoversAnEighthOfTheRemainingWayPerFrame) {
    const auto sheet = content(800, 1200);
    scroller.init(sheet, ScrollControl::VERTICAL);
    began(400, 300);
    moved(430, 140);  // the follow point is 160 units up; the sideways part is not the scroller's
    // Each step is an eighth of what is left: 160 / 8 = 20, then 140 / 8 = 17.5, then 122.5 / 8 =
    // 15.3125.
    const double expected[] = {-20, -37.5, -52.8125};
    for (double y : expected) {
        frames(1);
        EXPECT_DOUBLE_EQ(sheet->y(), y);
        EXPECT_DOUBLE_EQ(sheet->x(), 0);
    }
}

TEST_F(ScrollControlTest, TheTypeSaysWhichAxesADragMoves) {
    struct Case {
        std::string_view type;
        double x, y;
    } cases[] = {
        {ScrollControl::BOTH, -10, -10},
        {ScrollControl::HORIZONTAL, -10, 0},
        {ScrollControl::VERTICAL, 0, -10},
        {"diagonal", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type));
        // A new stage for each row keeps earlier content and touches out of it. The drag of 80
        // units on both axes gives 80 / 8 = 10 on each axis the type allows.
        stage = Stage::create();
        ScrollControl s;
        const auto map = content(1600, 1200);
        s.init(map, c.type);
        began(400, 300);
        moved(320, 220);
        frames(1);
        EXPECT_DOUBLE_EQ(map->x(), c.x);
        EXPECT_DOUBLE_EQ(map->y(), c.y);
        ended(320, 220);
    }
}

TEST_F(ScrollControlTest, AReleasedDragGlidesOnAtNinetyFivePercentPerFrameUntilBelowOne) {
    const auto list = content(800, 3000, 0, -1000);
    scroller.init(list, ScrollControl::VERTICAL);
    began(400, 500);
    moved(400, 100);
    frames(1);  // speed -50 while held
    // The finger is 400 units ahead, so the first frame moves 400 / 8 = 50.
    ASSERT_DOUBLE_EQ(list->y(), -1050);
    ended(400, 100);

    frames(1);
    // The speed decays before it is applied, so the first frame after the release already moves 50
    // × 0.95 = 47.5 and not 50.
    EXPECT_DOUBLE_EQ(scroller.vy, -47.5);
    EXPECT_DOUBLE_EQ(list->y(), -1097.5);
    frames(1);
    EXPECT_DOUBLE_EQ(scroller.vy, -45.125);

    frames(200);
    EXPECT_EQ(scroller.vy, 0);
    // 50 × 0.95^k is applied for k = 1 .. 77: the 78th frame finds a speed below 1 and stops.
    const double glide = 950 * (1 - std::pow(0.95, 77));
    EXPECT_NEAR(list->y(), -1050 - glide, 1e-6);
}

TEST_F(ScrollControlTest, AGlideThatReachesAnEdgeStopsThereAtOnce) {
    const auto list = content(800, 1200, 0, -520);
    scroller.init(list, ScrollControl::VERTICAL);
    began(400, 500);
    moved(400, 100);
    frames(1);  // -50: now at -570
    ended(400, 100);
    frames(1);  // -47.5 would pass the bottom edge at -600
    // -570 - 47.5 would be -617.5, which is clamped to 600 - 1200 = -600. The speed is dropped to
    // 0 there instead of decaying.
    EXPECT_DOUBLE_EQ(list->y(), -600);
    EXPECT_EQ(scroller.vy, 0);
}

TEST_F(ScrollControlTest, TheWheelSetsFourTimesItsDeltaWhenNothingHoldsTheContent) {
    for (std::string_view type : {ScrollControl::VERTICAL, ScrollControl::HORIZONTAL}) {
        SCOPED_TRACE(std::string(type));
        stage = Stage::create();
        ScrollControl s;
        const auto list = content(800, 1200, 0, -300);
        s.init(list, type);
        wheel(3);
        // The wheel sets the speed at once, 3 × 4 = 12, but the content waits for the frame, which
        // decays first: 12 × 0.95 = 11.4. It is the vertical speed even when the type is
        // HORIZONTAL.
        EXPECT_DOUBLE_EQ(s.vy, 12);
        frames(1);
        EXPECT_DOUBLE_EQ(s.vy, 11.4);
        EXPECT_DOUBLE_EQ(list->y(), -288.6);
    }
    // While a touch holds the content, the next frame takes its speed from the follow point.
    const auto held = content(800, 1200, 0, -300);
    ScrollControl s;
    s.init(held, ScrollControl::VERTICAL);
    began(400, 300);
    wheel(3);
    frames(1);
    // The touch has not moved, so the way left is 0, and that replaces the 12 set by the wheel.
    EXPECT_EQ(s.vy, 0);
    EXPECT_DOUBLE_EQ(held->y(), -300);
}

TEST_F(ScrollControlTest, DraggingPastAnEndLeavesTheContentOnTheViewportsEdge) {
    struct Case {
        const char* what;
        std::string_view type;
        bool restrictBounds;
        double w, h, x0, y0;
        double fromX, fromY, toX, toY;
        double x, y;
    } cases[] = {
        {"down past the top", ScrollControl::VERTICAL, true, 800, 1200, 0, -300, 400, 10, 400, 590, 0, 0},
        {"up past the bottom", ScrollControl::VERTICAL, true, 800, 1200, 0, -300, 400, 590, 400, 10, 0, -600},
        {"right past the left", ScrollControl::HORIZONTAL, true, 1600, 600, -400, 0, 10, 300, 790, 300, 0, 0},
        {"left past the right", ScrollControl::HORIZONTAL, true, 1600, 600, -400, 0, 790, 300, 10, 300, -800, 0},
        {"sideways clamp without bounds", ScrollControl::HORIZONTAL, false, 1600, 600, -400, 0, 790, 300, 10, 300, -800,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage = Stage::create();
        ScrollControl s;
        const auto sheet = content(c.w, c.h, c.x0, c.y0);
        s.setRestrictBounds(c.restrictBounds);
        s.init(sheet, c.type);
        began(c.fromX, c.fromY);
        moved(c.toX, c.toY);
        // The edge is 300 or 400 units away and is reached within a few frames; the rest show that
        // the content stays there. Checking inside the loop also catches an overshoot that a later
        // frame would correct.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            const Rectangle b = sheet->bounds();
            ASSERT_LE(b.left(), 0) << "frame " << i;
            ASSERT_GE(b.right(), 800) << "frame " << i;
            // Turning the bounds off frees only the vertical axis, so the sideways limits above
            // are checked in all rows.
            if (c.restrictBounds) {
                ASSERT_LE(b.top(), 0) << "frame " << i;
                ASSERT_GE(b.bottom(), 600) << "frame " << i;
            }
        }
        EXPECT_DOUBLE_EQ(sheet->x(), c.x);
        EXPECT_DOUBLE_EQ(sheet->y(), c.y);
    }
}

TEST_F(ScrollControlTest, ContentNoTallerThanTheViewportNeitherMovesNorIsClamped) {
    struct Case {
        const char* what;
        std::function<void(ScrollControlTest&, ScrollControl&)> push;
    } cases[] = {
        {"a drag",
         [](ScrollControlTest& t, ScrollControl&) {
             t.began(400, 300);
             t.moved(400, 100);
         }},
        {"the wheel", [](ScrollControlTest& t, ScrollControl&) { t.wheel(-3); }},
        {"the drift", [](ScrollControlTest&, ScrollControl& s) { s.autoScrollY = -0.3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage = Stage::create();
        ScrollControl s;
        const auto card = content(800, 600, 0, 50);  // exactly as tall, and lower than the top
        s.init(card, ScrollControl::VERTICAL);
        c.push(*this, s);
        frames(20);
        // The card is neither pushed nor snapped to the viewport's top, but keeps its offset of
        // 50.
        EXPECT_DOUBLE_EQ(card->y(), 50);
    }
}

TEST_F(ScrollControlTest, WithoutBoundsTheVerticalAxisMovesFreely) {
    const auto card = content(800, 300, 0, 50);
    scroller.setRestrictBounds(false);
    scroller.init(card, ScrollControl::VERTICAL);
    wheel(-3);
    frames(1);
    EXPECT_DOUBLE_EQ(card->y(), 50 - 11.4);
    // Ends the glide so that only the drift acts. It adds the same -100 in both frames, without
    // the decay that a speed has.
    scroller.vy = 0;
    scroller.autoScrollY = -100;
    frames(2);
    EXPECT_DOUBLE_EQ(card->y(), 50 - 11.4 - 200);  // past the top, and not held back
}

TEST_F(ScrollControlTest, TouchesCountOnlyWhereTheyBeginAndMoveInsideTheTapArea) {
    struct Case {
        const char* what;
        bool restrict;
        std::vector<std::pair<double, double>> path;  // began, then moves
        double y;
    } cases[] = {
        {"begins outside, then enters", true, {{600, 300}, {200, 100}}, 0},
        {"begins inside, moves outside", true, {{200, 300}, {600, 100}}, 0},
        {"leaves and comes back", true, {{200, 300}, {600, 100}, {200, 140}}, -20},
        {"anywhere when not restricted", false, {{600, 300}, {700, 140}}, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage = Stage::create();
        ScrollControl s;
        const auto list = content(800, 1200);
        s.init(list, ScrollControl::VERTICAL);
        // After init the tap area equals the viewport, so the test narrows it only afterwards.
        EXPECT_EQ(s.tapArea(), s.getViewPort());
        s.setTapArea(Rectangle{0, 0, 400, 600});  // the left half
        s.setRestrictTapArea(c.restrict);
        began(c.path[0].first, c.path[0].second);
        // In the third row the point outside, (600, 100), is passed over, and the return to 140 is
        // measured from the start at 300: 160 / 8 = 20.
        for (std::size_t i = 1; i < c.path.size(); ++i) moved(c.path[i].first, c.path[i].second);
        frames(1);
        EXPECT_DOUBLE_EQ(list->y(), c.y);
    }
}

TEST_F(ScrollControlTest, ADragScrollsOnlyAboveTheSensitivityAndOnlyThenReportsItsRelease) {
    struct Case {
        int sensitivity;
        double gap;
        bool scrolling;
    } cases[] = {
        {5, 0, false},                        // a tap
        {5, 40, false},                       // speed 5 is not above 5
        {5, 48, true},    {100, 800, false},  // more than the stage's height and still a tap
        {100, 808, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sensitivity " + std::to_string(c.sensitivity) + ", gap " + std::to_string(c.gap));
        stage = Stage::create();
        ScrollControl s;
        int releases = 0;
        s.onRelease = [&] {
            ++releases;
            // The release is reported while scrolling() is still true; it turns false only by the
            // time the touch has been handled.
            EXPECT_TRUE(s.scrolling());
        };
        const auto list = content(800, 5000);
        s.set_pixel_sensitivity(c.sensitivity);
        // The drag begins at y 1000, below the 600-unit stage, so a restricted tap area would
        // ignore it.
        s.setRestrictTapArea(false);
        s.init(list, ScrollControl::VERTICAL);
        began(400, 1000);
        moved(400, 1000 - c.gap);
        frames(1);
        // The speed must be above the sensitivity, not equal to it: 48 / 8 = 6 passes 5, and 808 /
        // 8 = 101 passes 100, while 800 / 8 = 100 does not.
        EXPECT_EQ(s.scrolling(), c.scrolling);
        ended(400, 1000 - c.gap);
        EXPECT_FALSE(s.scrolling());
        EXPECT_EQ(releases, c.scrolling ? 1 : 0);
    }
}

TEST_F(ScrollControlTest, OnMoveFollowsFramesInWhichTheContentMoved) {
    const auto list = content(800, 1200);
    int moves = 0;
    scroller.onMove = [&] { ++moves; };
    scroller.init(list, ScrollControl::VERTICAL);
    frames(5);
    EXPECT_EQ(moves, 0) << "at rest";
    began(400, 300);
    moved(400, 400);  // down, against the top edge: clamped, speed back to 0
    frames(3);
    EXPECT_EQ(moves, 0) << "held at the edge";
    moved(400, 220);
    frames(1);
    EXPECT_EQ(moves, 1);
    ended(400, 220);

    // A drag gives a card no taller than the viewport a speed, but moves nothing.
    ScrollControl other;
    int cardMoves = 0;
    other.onMove = [&] { ++cardMoves; };
    const auto card = content(800, 400);
    // Stopped so that it does not answer the touches meant for the second scroller.
    scroller.kill();
    other.init(card, ScrollControl::VERTICAL);
    began(400, 300);
    moved(400, 200);
    frames(3);
    // The drag does produce a speed, which shows that onMove depends on a change of position and
    // not on the speed.
    EXPECT_NE(other.vy, 0);
    EXPECT_EQ(cardMoves, 0);
}

TEST_F(ScrollControlTest, TheCreditsDriftStopsAtTheBottomAndResumesAfterADragDown) {
    const auto credits = content(800, 700);
    // With this sensitivity the drags of 100 units below, at most 100 / 8 = 12.5 per frame, do not
    // count as scrolling, yet they still move the sheet.
    scroller.set_pixel_sensitivity(100);
    scroller.init(credits, ScrollControl::VERTICAL);
    for (int i = 0; i < 600; ++i) {
        scroller.autoScrollY = -0.3;  // as the credits screen sets it every frame
        frames(1);
        // The lowest position is 600 - 700 = -100, reached after 334 steps of 0.3. The tolerance
        // allows for rounding in the repeated addition.
        ASSERT_GE(credits->y(), -100 - 1e-9);
    }
    EXPECT_NEAR(credits->y(), -100, 1e-9);

    began(400, 300);
    moved(400, 200);  // upwards: clamped at once
    frames(1);
    EXPECT_NEAR(credits->y(), -100, 1e-9);
    ended(400, 200);

    began(400, 300);
    moved(400, 400);  // downwards: the sheet comes down
    frames(30);
    EXPECT_GT(credits->y(), -20);
    ended(400, 400);
    // autoScrollY keeps its last value although nothing sets it here. 600 × 0.3 = 180 units are
    // more than the way back to -100.
    frames(600);  // and drifts up again
    EXPECT_NEAR(credits->y(), -100, 1e-9);
}

TEST_F(ScrollControlTest, TouchesAreReadInTheTargetsParentSpace) {
    // The list sits in a panel at (100, 100) drawn at twice the size.
    auto panel = std::make_shared<Sprite>();
    panel->setPosition(100, 100);
    panel->setScale(2);
    stage->addChild(panel);
    const auto list = content(300, 600, 0, 0, panel.get());
    // The viewport is given in the panel's own units, so the list's lowest position is 200 - 600 =
    // -400 whatever the panel's scale.
    scroller.init(list, ScrollControl::VERTICAL, Rectangle{0, 0, 300, 200});
    // The second move, to y -2000, lies far outside the viewport and would be ignored if the tap
    // area were restricted.
    scroller.setRestrictTapArea(false);
    began(400, 300);
    moved(400, 140);  // 160 stage units are 80 of the panel's
    frames(1);
    EXPECT_DOUBLE_EQ(list->y(), -10);
    moved(400, -2000);
    frames(60);
    EXPECT_DOUBLE_EQ(list->y(), -400);  // the list's bottom on the viewport's, in the panel's units
}

TEST_F(ScrollControlTest, InitNeedsATargetOnTheStage) {
    auto loose = std::make_shared<Sprite>();
    loose->addChild(std::make_shared<Quad>(800, 1200));
    TraceCapture trace;
    scroller.init(loose, ScrollControl::VERTICAL);
    EXPECT_TRUE(trace.has("ScrollControl.init :: target must be on the stage before calling init"));
    EXPECT_FALSE(scroller.active());
    // A refused init must leave no listeners on the sprite, or adding it to the stage later could
    // set the scroller going.
    EXPECT_FALSE(loose->hasEventListener(Event::ENTER_FRAME));
    EXPECT_FALSE(loose->hasEventListener(Event::REMOVED_FROM_STAGE));

    // Added later, it is still not scrolled until init is called again.
    stage->addChild(loose);
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    began(400, 300);
    moved(400, 140);
    frames(1);
    EXPECT_DOUBLE_EQ(loose->y(), 0);
    scroller.enable();
    EXPECT_FALSE(scroller.active()) << "it never had a target";
}

TEST_F(ScrollControlTest, LeavingTheStageStopsTheScrollerAndKeepsWhereTheContentWas) {
    auto screen = std::make_shared<Sprite>();
    stage->addChild(screen);
    const auto list = content(800, 1200, 0, 0, screen.get());
    scroller.init(list, ScrollControl::VERTICAL);
    began(400, 300);
    moved(400, 140);
    frames(1);
    // The list stays inside the screen. Taking its parent off the stage must be enough to stop the
    // scroller.
    screen->removeFromParent();
    EXPECT_FALSE(scroller.active());
    EXPECT_DOUBLE_EQ(list->y(), -20);
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    EXPECT_FALSE(stage->hasEventListener(Event::MOUSE_WHEEL));
    EXPECT_FALSE(list->hasEventListener(Event::ENTER_FRAME));

    stage->addChild(screen);
    frames(5);
    EXPECT_DOUBLE_EQ(list->y(), -20);
    scroller.enable();  // the screen may start it again
    EXPECT_TRUE(scroller.active());
    began(400, 300);
    moved(400, 140);
    frames(1);
    // The new drag is measured from where it begins, so it adds 160 / 8 = 20 to the -20 that was
    // kept.
    EXPECT_DOUBLE_EQ(list->y(), -40);
}

TEST_F(ScrollControlTest, StartingTwiceListensOnce) {
    const auto list = content(800, 1200);
    scroller.init(list, ScrollControl::VERTICAL);
    scroller.enable();
    scroller.init(list, ScrollControl::VERTICAL);
    began(400, 300);
    moved(400, 140);
    frames(1);
    // A second set of listeners would take two steps in this one frame, 20 and then 17.5, and
    // leave the list at -37.5.
    EXPECT_DOUBLE_EQ(list->y(), -20);
    scroller.kill();
    frames(1);
    // The touch is still down with 140 units to go, so it is kill() that keeps the list in place.
    EXPECT_DOUBLE_EQ(list->y(), -20);
}

TEST_F(ScrollControlTest, OneScrollerAtATimeHasTheWheel) {
    const auto left = content(400, 1200, 0, -300);
    const auto right = content(400, 1200, 400, -300);
    ScrollControl other;
    scroller.init(left, ScrollControl::VERTICAL);
    other.init(right, ScrollControl::VERTICAL);
    wheel(3);
    // Both scrollers are running, but the one started first keeps the wheel, 3 × 4 = 12, and the
    // other does not react.
    EXPECT_DOUBLE_EQ(scroller.vy, 12);
    EXPECT_EQ(other.vy, 0);

    scroller.kill();
    // With the first scroller stopped, the other one asks for the wheel explicitly and then gets
    // it: -2 × 4 = -8.
    other.enableScrollWheel();
    wheel(-2);
    EXPECT_DOUBLE_EQ(other.vy, -8);

    ScrollControl quiet;
    // Set before init, so that init adds no wheel listener at all.
    quiet.setWheelEnabled(false);
    other.kill();
    quiet.init(left, ScrollControl::VERTICAL);
    EXPECT_FALSE(stage->hasEventListener(Event::MOUSE_WHEEL));
}

TEST_F(ScrollControlTest, AScrollerDestroyedByItsOwnCallbackOrItsOwnerLeavesNothingBehind) {
    const auto list = content(800, 1200);
    {
        auto doomed = std::make_unique<ScrollControl>();
        doomed->init(list, ScrollControl::VERTICAL);
        // The lambda refers to the owning pointer, so the callback destroys the scroller that is
        // calling it. Once onRelease returns, the scroller must not touch its own members again.
        doomed->onRelease = [&] { doomed.reset(); };
        began(400, 500);
        // 490 units give a speed of 61.25, enough to count as scrolling; a plain tap would not
        // call onRelease.
        moved(400, 10);
        frames(1);
        ended(400, 10);
        EXPECT_EQ(doomed, nullptr);
    }
    {
        auto doomed = std::make_unique<ScrollControl>();
        doomed->init(list, ScrollControl::VERTICAL);
        // The same rule for onMove, where the scroller disappears in the middle of handling a
        // frame and not a touch.
        doomed->onMove = [&] { doomed.reset(); };
        began(400, 500);
        moved(400, 10);
        frames(1);
        EXPECT_EQ(doomed, nullptr);
        // Ends the touch with its scroller already gone; nothing may react to it.
        ended(400, 10);
    }
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    EXPECT_FALSE(list->hasEventListener(Event::ENTER_FRAME));
    // A listener left on the stage or the list would now call into a destroyed scroller.
    frames(3);
    wheel(3);
}

}  // namespace
}  // namespace gld
