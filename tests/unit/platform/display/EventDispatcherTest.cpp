/*
 * Checks how events travel through the display tree: up the parent chain, down to a subtree when
 * it joins or leaves the stage, and to listeners on the stage for each frame. The fixture builds a
 * chain of stage, screen, panel and button, and most tests attach listeners that append to a
 * shared log, dispatch from the button and compare the log's order. Further tests change the
 * listeners, the owners or the tree itself while an event is under way. SetUp() resets the
 * process-wide error count, so that a test can expect an exact number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

// The framework makes a new fixture for each test, so the tree and the log start fresh; only the
// static trace switch and error count need resetting by hand.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::setQuiet(true);
        ErrorBoundary::resetCount();
        stage->addChild(screen);
        screen->addChild(panel);
        panel->addChild(button);
        screen->setName("screen");
        panel->setName("panel");
        button->setName("button");
    }
    void TearDown() override { Trace::setQuiet(false); }

    // Records "<listener tag>@<current target's name>" for each call.
    EventDispatcher::Listener recorder(const std::string& tag) {
        // The name is read from the current target at call time, so one tag yields a different
        // entry at each level an event climbs to. The listener holds the fixture's address and
        // must not outlive it.
        return [this, tag](Event& e) { log.push_back(tag + "@" + e.currentTargetObject()->name()); };
    }

    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(10, 10);
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, BubblingGoesUpTheParentChain) {
    stage->setName("stage");
    // The casts give the list a single element type, as the four pointers are of different
    // classes.
    for (DisplayObject* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(screen.get()),
                             static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(button.get())})
        o->addEventListener("go", recorder("l"));
    DisplayObject* target = nullptr;
    Value data;
    stage->addEventListener("go", [&](Event& e) {
        // Read in a listener on the stage, where the current target is the stage but the target is
        // still the button.
        target = e.targetObject();
        data = e.data();
    });

    button->dispatchEventWith("go", true, Value("payload"));
    EXPECT_EQ(log, (std::vector<std::string>{"l@button", "l@panel", "l@screen", "l@stage"}));
    EXPECT_EQ(target, button.get());
    EXPECT_EQ(data.asString(), "payload");

    log.clear();
    button->dispatchEventWith("go", false);  // not bubbling: the target only
    EXPECT_EQ(log, std::vector<std::string>{"l@button"});
}

TEST_F(EventDispatcherTest, StoppingPropagation) {
    struct Case {
        bool immediate;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {"first@panel", "second@panel"}},  // the rest of the panel's listeners still run
        {true, {"first@panel"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // A new parent for each round, so the stopping listener of the round before is not in the
        // event's path.
        auto p = std::make_shared<Sprite>();
        p->setName("panel");
        auto child = std::make_shared<Quad>(1, 1);
        child->setName("child");
        p->addChild(child);
        screen->addChild(p);
        // The flag is captured by value; the rest by reference.
        p->addEventListener("go", [&, immediate = c.immediate](Event& e) {
            log.push_back("first@panel");
            if (immediate) e.stopImmediatePropagation();
            else e.stopPropagation();
        });
        p->addEventListener("go", recorder("second"));
        // Sits one level above the stop, so its entry must appear in neither expected log.
        screen->addEventListener("go", recorder("never"));
        child->dispatchEventWith("go", true);
        EXPECT_EQ(log, c.expected) << c.immediate;
        // The screen is shared by both rounds, so its listener has to be taken off again.
        screen->removeEventListeners("go");
    }
}

TEST_F(EventDispatcherTest, ListenersChangedDuringDispatchTakeEffectAfterwards) {
    // Declared ahead of the first listener, which captures it by reference, and filled in later.
    // The first listener must be registered first so that it runs before the one it removes.
    EventDispatcher::ListenerId second = 0;
    button->addEventListener("go", [&](Event&) {
        log.push_back("first");
        button->addEventListener("go", recorder("added"));  // hears the next event
        button->removeEventListener("go", second);          // not called any more, not even now
    });
    second = button->addEventListener("go", recorder("second"));
    button->dispatchEventWith("go");
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    log.clear();
    // This dispatch adds one more "added" listener, but it too has to wait for the next event, so
    // the log shows only one such entry.
    button->dispatchEventWith("go");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added@button"}));
}

TEST_F(EventDispatcherTest, ListenerRemovalAndQueries) {
    const auto id = button->addEventListener("a", recorder("a"));
    button->addEventListener("b", recorder("b"));
    EXPECT_TRUE(button->hasEventListener("a"));
    // Type and id must both match. The failed call leaves the listener in place, which is why the
    // next removal succeeds.
    EXPECT_FALSE(button->removeEventListener("b", id));  // wrong type
    EXPECT_TRUE(button->removeEventListener("a", id));
    EXPECT_FALSE(button->removeEventListener("a", id));  // already gone
    EXPECT_FALSE(button->hasEventListener("a"));
    // Without a type it removes the listeners of every type.
    button->removeEventListeners();
    EXPECT_FALSE(button->hasEventListener("b"));
    button->dispatchEventWith("b");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, OwnedListenerStopsWithItsOwner) {
    auto owner = std::make_shared<int>(0);
    button->addEventListener(
        "go", [&](Event&) { log.push_back("owned"); }, owner);
    button->dispatchEventWith("go");
    owner.reset();
    // The listener already counts as gone once its owner is, before any further dispatch.
    EXPECT_FALSE(button->hasEventListener("go"));
    button->dispatchEventWith("go");
    EXPECT_EQ(log, std::vector<std::string>{"owned"});
}

TEST_F(EventDispatcherTest, AThrowingListenerIsTracedAndTheOthersStillRun) {
    // Registered first, so both the button's next listener and the panel's can only run if the
    // dispatch carries on after the exception.
    button->addEventListener("go", [](Event&) { throw std::runtime_error("boom"); });
    button->addEventListener("go", recorder("after"));
    panel->addEventListener("go", recorder("parent"));
    button->dispatchEventWith("go", true);
    EXPECT_EQ(ErrorBoundary::swallowedCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"after@button", "parent@panel"}));
}

TEST_F(EventDispatcherTest, ATargetFreedByItsOwnListenerSurvivesTheDispatch) {
    // Watches the button without keeping it alive.
    std::weak_ptr<Quad> watch = button;
    // The listener empties the fixture's pointer during the dispatch, so the call is made through
    // a plain pointer taken beforehand.
    Quad* raw = button.get();
    panel->addEventListener("go", [&](Event& e) {
        // Takes the button out of the tree. Once the fixture's pointer is reset as well, only the
        // dispatch keeps it alive, and the last check shows that it lets go on returning.
        panel->removeChildren(0, -1, true);
        button.reset();  // the last owner outside the tree lets go
        log.push_back("target still readable: " + e.targetObject()->name());
    });
    // Still called although the button has left the panel by then: the event goes on up the path
    // it began with.
    screen->addEventListener("go", recorder("up"));
    raw->dispatchEventWith("go", true);
    EXPECT_EQ(log, (std::vector<std::string>{"target still readable: button", "up@screen"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventDispatcherTest, BubbleObserverSeesBubblingEventsThatReachTheStage) {
    std::vector<std::string> seen;
    // Of the four events below only the first arrives here: one does not bubble, one is stopped at
    // the panel, and one starts from an object with no stage above it.
    stage->setBubbleObserver([&](const Event& e) { seen.push_back(e.type() + "=" + e.data().toString()); });
    button->dispatchEventWith("LoadCharacterFinished", true, Value(true));
    button->dispatchEventWith("quiet", false, Value(1));  // does not bubble
    panel->addEventListener("stopped", [](Event& e) { e.stopPropagation(); });
    button->dispatchEventWith("stopped", true, Value(2));  // never reaches the stage
    auto loose = std::make_shared<Sprite>();
    loose->dispatchEventWith("offstage", true);
    EXPECT_EQ(seen, std::vector<std::string>{"LoadCharacterFinished=true"});
}

TEST_F(EventDispatcherTest, EnterFrameGoesToListenersOnTheStageOnly) {
    std::vector<double> passed;
    // The event's data carries the time passed to advanceFrame().
    button->addEventListener(Event::ENTER_FRAME, [&](Event& e) { passed.push_back(e.data().toNumber()); });
    auto offstage = std::make_shared<Sprite>();
    // Would log an entry starting with "off" if frames reached objects outside the stage.
    offstage->addEventListener(Event::ENTER_FRAME, recorder("off"));
    auto overlayItem = std::make_shared<Sprite>();
    overlayItem->setName("splash");
    overlayItem->addEventListener(Event::ENTER_FRAME, recorder("frame"));
    stage->overlay().addChild(overlayItem);
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame@stage"); });

    stage->advanceFrame(0.5);
    EXPECT_EQ(passed, std::vector<double>{0.5});
    // The overlay's items hear the frame too, after the stage itself.
    EXPECT_EQ(log, (std::vector<std::string>{"frame@stage", "frame@splash"}));

    // The button leaves the stage along with its parent, so its listener misses the next frame.
    panel->removeFromParent();
    stage->advanceFrame();
    EXPECT_EQ(passed.size(), 1u);
}

TEST_F(EventDispatcherTest, StageEventsReachTheWholeSubtree) {
    auto tree = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    tree->setName("tree");
    leaf->setName("leaf");
    tree->addChild(leaf);
    for (auto type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        tree->addEventListener(type, recorder(std::string(type)));
        leaf->addEventListener(type, recorder(std::string(type)));
    }
    auto offstage = std::make_shared<Sprite>();
    offstage->addChild(tree);  // not on a stage: nothing
    EXPECT_TRUE(log.empty());

    // Moves the tree out of its old parent, which was never on the stage, so only the added events
    // are logged, parent before child.
    screen->addChild(tree);
    EXPECT_EQ(log, (std::vector<std::string>{"addedToStage@tree", "addedToStage@leaf"}));
    EXPECT_EQ(leaf->stage(), stage.get());
    log.clear();
    // Removes an ancestor two levels above the leaf; every listener below it is still told.
    screen->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage@tree", "removedFromStage@leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    // An object has one parent at a time, so adding the tree to the screen took it away from here.
    EXPECT_EQ(offstage->numChildren(), 0);
}

}  // namespace
}  // namespace gld
