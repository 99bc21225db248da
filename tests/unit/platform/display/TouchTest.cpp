/*
 * Drives a stage with raw input and checks which object is hit, which listeners hear the touch and
 * what counts as a click. Input goes in through `handleInput`; the stage picks a target with a hit
 * test when the touch begins, keeps it through moves and release, and the event then bubbles from
 * the target up to the stage. `Scene` supplies the small tree that several tests share. The
 * remaining tests cover targets removed in mid-touch, who keeps whom alive, and wheel events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

// Builds an event with its position in stage coordinates. `delta` is given only for wheel input
// and stays 0 for touches.
InputEvent input(InputEvent::Kind kind, float x, float y, float delta = 0) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.delta = delta;
    return e;
}

// Turns a hit into a name so that a failure reads well. A null hit becomes "(none)", which differs
// from "stage", the answer when a point misses everything on a touchable stage.
std::string nameAt(Stage& stage, double x, double y) {
    DisplayObject* hit = stage.hitTest({x, y});
    return hit ? hit->name() : "(none)";
}

// Two overlapping 100 × 100 quads in a container: `back` at (0, 0), `front` at (50, 50).
struct Scene {
    // `front` is added after `back` and therefore lies on top where they overlap, from 50 to 100
    // on both axes. The members are declared below but are initialised before this body runs.
    Scene() {
        stage->setName("stage");
        layer->setName("layer");
        back->setName("back");
        front->setName("front");
        front->setPosition(50, 50);
        layer->addChild(back);
        layer->addChild(front);
        stage->addChild(layer);
    }
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Quad> back = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> front = std::make_shared<Quad>(100, 100);
};

// Inheriting Scene gives each test its own freshly built tree, so removals and listeners don't
// carry over to the next one.
class TouchTest : public ::testing::Test, public Scene {};

TEST_F(TouchTest, HitTestTakesTheTopMostObjectThatCanBeTouched) {
    // Each row changes a new scene and then probes one point in stage coordinates. Edges are half
    // open: `front` covers x from 50 up to but not including 150, so 50 hits it and 150 falls
    // through to the stage.
    struct Case {
        const char* what;
        std::function<void(Scene&)> setup;
        double x, y;
        const char* hit;
    } cases[] = {
        {"overlap goes to the top-most", [](Scene&) {}, 75, 75, "front"},
        {"only the back one there", [](Scene&) {}, 25, 25, "back"},
        {"nothing: the stage", [](Scene&) {}, 400, 400, "stage"},
        {"right edge is outside", [](Scene&) {}, 150, 120, "stage"},
        {"left edge is inside", [](Scene&) {}, 50, 120, "front"},
        {"invisible is skipped", [](Scene& t) { t.front->setVisible(false); }, 75, 75, "back"},
        {"untouchable is skipped", [](Scene& t) { t.front->setTouchable(false); }, 75, 75, "back"},
        // Opacity never decides touches: only visibility and the touchable flag do.
        {"transparent still counts", [](Scene& t) { t.front->setAlpha(0); }, 75, 75, "front"},
        {"nearly transparent still counts", [](Scene& t) { t.front->setAlpha(0.01); }, 75, 75, "front"},
        {"transparent container still passes touches", [](Scene& t) { t.layer->setAlpha(0); }, 25, 25, "back"},
        {"transparent and untouchable is skipped",
         [](Scene& t) {
             t.front->setAlpha(0);
             t.front->setTouchable(false);
         },
         75, 75, "back"},
        {"untouchable container hides its subtree", [](Scene& t) { t.layer->setTouchable(false); }, 25, 25, "stage"},
        {"invisible container hides its subtree", [](Scene& t) { t.layer->setVisible(false); }, 25, 25, "stage"},
        {"order follows the child list", [](Scene& t) { t.layer->swapChildren(t.back.get(), t.front.get()); }, 75, 75,
         "back"},
        {"transforms apply",
         [](Scene& t) {
             // With the layer mirrored about x 300, stage x 250 becomes 300 - 250 = 50 inside it.
             // At y 25 only `back` is there, since `front` starts at y 50.
             t.layer->setPosition(300, 0);
             t.layer->setScaleX(-1);
         },
         250, 25, "back"},
        {"clip rectangle cuts hits",
         [](Scene& t) {
             // The point (75, 75) is on `front` but outside the 60 × 60 clip, so neither quad is
             // hit and the stage answers.
             t.layer->setClipRect(Rectangle{0, 0, 60, 60});
         },
         75, 75, "stage"},
        {"untouchable stage: nothing at all", [](Scene& t) { t.stage->setTouchable(false); }, 25, 25, "(none)"},
    };
    for (const Case& c : cases) {
        // The fixture's own tree isn't used here, because the setups would pile up on it: once
        // hidden, `front` would stay hidden for the rows after.
        Scene t;
        c.setup(t);
        EXPECT_EQ(nameAt(*t.stage, c.x, c.y), c.hit) << c.what;
    }
}

TEST_F(TouchTest, OverlayIsNeverHit) {
    // The splash lies over the probed point, yet the hit goes to the quad underneath.
    auto splash = std::make_shared<Quad>(800, 600);
    splash->setName("splash");
    stage->overlay().addChild(splash);
    EXPECT_EQ(nameAt(*stage, 75, 75), "front");
}

TEST_F(TouchTest, TextFieldsHitAnywhereInTheirBox) {
    // The text is empty, so a hit can only come from the box, which covers x 300 to 500 and y 300
    // to 340. Of the two points, 490 is within it and 510 is past its right edge.
    auto label = std::make_shared<TextField>(200, 40, "");
    label->setName("label");
    label->setPosition(300, 300);
    stage->addChild(label);
    EXPECT_EQ(nameAt(*stage, 490, 330), "label");
    EXPECT_EQ(nameAt(*stage, 510, 330), "stage");
}

TEST_F(TouchTest, ATouchStaysWithTheObjectItBeganOn) {
    std::vector<std::string> log;
    auto listen = [&](DisplayObject& o) {
        // One listener body serves three objects. getTouch(&o) must find the touch for the target
        // and also for its ancestor, the stage, and getLocation(&o) gives the place in that
        // object's own space: stage (60, 60) is (10, 10) in `front`, which sits at (50, 50).
        o.addEventListener(TouchEvent::TOUCH, [&log, &o](Event& e) {
            const Touch* t = e.asTouchEvent()->getTouch(&o);
            ASSERT_NE(t, nullptr);
            const char* phase = t->phase() == TouchPhase::Began   ? "began"
                                : t->phase() == TouchPhase::Moved ? "moved"
                                                                  : "ended";
            const Point local = t->getLocation(&o);
            log.push_back(o.name() + ":" + phase + "@" + std::to_string(int(local.x)) + "," +
                          std::to_string(int(local.y)) + " target " + t->target()->name());
        });
    };
    listen(*front);
    listen(*back);
    listen(*stage);

    stage->handleInput(input(InputEvent::Kind::TouchBegan, 60, 60));
    stage->handleInput(input(InputEvent::Kind::TouchMoved, 10, 10));  // now over `back` only
    stage->handleInput(input(InputEvent::Kind::TouchEnded, 5, 500));  // over nothing
    // `front` logs before the stage in each phase, which shows the bubbling order. `back` logs
    // nothing, though the move passes over it. Local places may lie outside the object: (5, 500)
    // is (-45, 450) in `front`.
    EXPECT_EQ(log, (std::vector<std::string>{"front:began@10,10 target front", "stage:began@60,60 target front",
                                             "front:moved@-40,-40 target front", "stage:moved@10,10 target front",
                                             "front:ended@-45,450 target front", "stage:ended@5,500 target front"}));
    EXPECT_EQ(stage->activeTouch(), nullptr);

    // Moves and releases without a touch in progress are ignored.
    log.clear();
    stage->handleInput(input(InputEvent::Kind::TouchMoved, 60, 60));
    stage->handleInput(input(InputEvent::Kind::TouchEnded, 60, 60));
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ClickNeedsThePressAndTheReleaseOnTheSameObject) {
    // The button covers 50 to 150 on both axes and its icon 110 to 130. In the last row the press
    // lands on the picture and the release on the icon; both are inside the button, so it is a
    // click.
    struct Case {
        const char* what;
        float beganX, beganY, endedX, endedY;
        bool click;
    } cases[] = {
        {"tap", 75, 75, 76, 77, true},
        {"slid off and released elsewhere", 75, 75, 400, 400, false},
        {"pressed elsewhere, released on it", 400, 400, 75, 75, false},
        {"released on a child of it", 75, 75, 120, 120, true},
    };
    for (const Case& c : cases) {
        auto s = Stage::create();
        auto button = std::make_shared<Sprite>();
        auto picture = std::make_shared<Quad>(100, 100);
        auto icon = std::make_shared<Quad>(20, 20);
        icon->setPosition(60, 60);
        button->addChild(picture);
        button->addChild(icon);
        button->setPosition(50, 50);
        s->addChild(button);
        int clicks = 0, ends = 0;
        DisplayObject* raw = button.get();
        // The listener sits on the stage because a touch that begins at (400, 400) targets the
        // stage, and a listener on the button would not hear it.
        s->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
            const Touch& t = e.asTouchEvent()->touches().front();
            if (t.phase() != TouchPhase::Ended) return;
            ++ends;
            if (t.isClickOn(raw)) ++clicks;
        });
        s->handleInput(input(InputEvent::Kind::TouchBegan, c.beganX, c.beganY));
        s->handleInput(input(InputEvent::Kind::TouchEnded, c.endedX, c.endedY));
        // Counting the releases proves that a row without a click did receive its Ended event,
        // rather than no event at all.
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_EQ(clicks, c.click ? 1 : 0) << c.what;
    }
}

TEST_F(TouchTest, ATargetThatLeavesTheStageHandsTheTouchToTheStage) {
    std::vector<std::string> log;
    front->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        log.push_back("front");
        // The target is removed while its own event is being sent. That event still reaches the
        // stage with `front` as its target; the later release goes to the stage instead, so
        // `front` is logged once.
        if (e.asTouchEvent()->touches().front().phase() == TouchPhase::Began) front->removeFromParent(true);
    });
    stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        const Touch& t = e.asTouchEvent()->touches().front();
        log.push_back("stage sees " + t.target()->name());
    });
    stage->handleInput(input(InputEvent::Kind::TouchBegan, 75, 75));
    stage->handleInput(input(InputEvent::Kind::TouchEnded, 75, 75));
    EXPECT_EQ(log, (std::vector<std::string>{"front", "stage sees front", "stage sees stage"}));
}

TEST_F(TouchTest, ATouchInProgressKeepsItsTargetButNotTheStage) {
    std::weak_ptr<Quad> watchFront = front;
    stage->handleInput(input(InputEvent::Kind::TouchBegan, 75, 75));
    layer->removeChildren(0, -1, true);
    // The layer has already let go of the quad, so dropping the fixture's pointer leaves the touch
    // in progress as the one thing that can keep it alive.
    front.reset();
    EXPECT_FALSE(watchFront.expired());  // held until the touch ends
    stage->handleInput(input(InputEvent::Kind::TouchEnded, 75, 75));
    EXPECT_TRUE(watchFront.expired());

    // Here the touch's target is the stage itself. A strong reference from the stage's own touch
    // back to the stage would be a cycle, and the reset below would not free it.
    std::weak_ptr<Stage> watchStage = stage;
    stage->handleInput(input(InputEvent::Kind::TouchBegan, 700, 500));  // on the stage itself
    ASSERT_NE(stage->activeTouch(), nullptr);
    stage.reset();
    EXPECT_TRUE(watchStage.expired());
}

TEST_F(TouchTest, WheelGoesToTheObjectUnderThePointerAndBubbles) {
    std::vector<std::string> log;
    // The listener is on the stage, but targetObject() still names the object under the pointer.
    // The event's data carries the wheel delta, sign included.
    stage->addEventListener(Event::MOUSE_WHEEL,
                            [&](Event& e) { log.push_back(e.targetObject()->name() + " " + e.data().toString()); });
    stage->handleInput(input(InputEvent::Kind::Wheel, 25, 25, -3));
    stage->handleInput(input(InputEvent::Kind::Wheel, 700, 500, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"back -3", "stage 1"}));
}

}  // namespace
}  // namespace gld
