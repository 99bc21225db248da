/*
 * Builds small trees of display objects and checks child order, removal, events, lifetime and
 * disposal. Children are named by single letters in most tests, so the order of a container can be
 * compared as one string. Later tests let listeners change the tree while it is still sending
 * events, and expect the remaining objects to be told only what is true by their turn. Parents
 * share ownership of their children, so an object held by the caller outlives its parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

// Collects trace lines for the length of one test. Each test gets a fixture object of its own, so
// the list starts empty.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is copied into a string, as the text behind it need not outlast the call.
        previous_ = Trace::setSink([this](std::string_view l) { traces.emplace_back(l); });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { Trace::setSink(previous_); }

    static std::shared_ptr<Sprite> named(const std::string& n) {
        auto s = std::make_shared<Sprite>();
        s->setName(n);
        return s;
    }
    static std::string names(const DisplayObjectContainer& c) {
        std::string out;
        for (const auto& ch : c.children()) out += ch->name();
        return out;
    }
    std::vector<std::string> traces;

private:
    Trace::Sink previous_;
};

TEST_F(ContainerTest, ChildOrderOperations) {
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c");
    p->addChild(a);
    p->addChild(c);
    p->addChildAt(b, 1);
    EXPECT_EQ(names(*p), "abc");
    EXPECT_EQ(p->getChildIndex(c.get()), 2);
    EXPECT_EQ(p->getChildAt(-1), c);  // negative counts from the end
    EXPECT_EQ(p->getChildByName("b"), b);
    EXPECT_EQ(p->getChildByName("zz"), nullptr);

    // The index is the place after the move: a leaves the front, b and c close up, and a lands at
    // 2.
    p->setChildIndex(a.get(), 2);
    EXPECT_EQ(names(*p), "bca");
    p->swapChildren(b.get(), a.get());
    EXPECT_EQ(names(*p), "acb");
    p->swapChildrenAt(0, 1);
    EXPECT_EQ(names(*p), "cab");
    p->addChild(c);  // already a child: moves to the top, stays once
    EXPECT_EQ(names(*p), "abc");
    // An object counts as containing itself, and the search goes down the tree, so b does not
    // contain its parent.
    EXPECT_TRUE(p->contains(p.get()));
    EXPECT_TRUE(p->contains(b.get()));
    EXPECT_FALSE(b->contains(p.get()));
}

TEST_F(ContainerTest, RemoveChildrenRanges) {
    // Both ends are inclusive, and an end of -1 stands for the last child. The range 1 to 2 takes
    // out b and c and leaves "ade".
    struct Case {
        int begin, end;
        const char* left;
    } cases[] = {
        {0, -1, ""},                        // all
        {1, 2, "ade"},                      // both ends included
        {3, 99, "abc"},                     // end beyond the last child
        {2, 2, "abde"},   {4, 1, "abcde"},  // nothing when end < begin
        {-3, 0, "bcde"},                    // begin clamped to 0
        {7, -1, "abcde"},                   // begin beyond the list
    };
    for (const Case& c : cases) {
        // Removal changes the parent, so each range starts with five new children.
        auto p = named("p");
        for (const char* n : {"a", "b", "c", "d", "e"}) p->addChild(named(n));
        p->removeChildren(c.begin, c.end);
        EXPECT_EQ(names(*p), c.left) << c.begin << ".." << c.end;
    }
}

TEST_F(ContainerTest, BadIndexesAndCyclesAreTracedAndHarmless) {
    auto p = named("p");
    auto a = named("a");
    p->addChild(a);
    EXPECT_EQ(p->getChildAt(3), nullptr);
    // Unlike getChildAt, removal does not count a negative index from the end, and a stays in
    // place.
    EXPECT_EQ(p->removeChildAt(-1), nullptr);
    EXPECT_EQ(p->removeChild(named("stranger").get()), nullptr);
    p->addChildAt(named("b"), 40);  // clamped: appended
    EXPECT_EQ(names(*p), "ab");
    // Accepting this would close a loop of parents, since p already holds a.
    EXPECT_EQ(a->addChild(p), nullptr);  // an ancestor into its descendant
    EXPECT_EQ(p->addChild(p), nullptr);
    EXPECT_EQ(p->addChild(nullptr), nullptr);
    EXPECT_EQ(p->parent(), nullptr);
    // The six refused calls account for the count; the index 40 was clamped and the child
    // accepted.
    EXPECT_EQ(traces.size(), 6u);
}

TEST_F(ContainerTest, ReparentingSendsRemovedThenAdded) {
    auto stage = Stage::create();
    auto first = named("first"), second = named("second"), child = named("child");
    stage->addChild(first);
    stage->addChild(second);
    first->addChild(child);
    std::vector<std::string> log;
    // A raw pointer, because a shared one stored in the child's own listener would keep the child
    // alive through itself.
    DisplayObject* raw = child.get();
    for (auto type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
        child->addEventListener(type, [&log, raw](Event& e) {
            // The parent is read when the event arrives, so the log shows where the child stood at
            // that moment.
            log.push_back(e.type() + ":" + (raw->parent() ? raw->parent()->name() : "none"));
        });

    // Adding to the new parent takes the child out of the old one, without a call to removeChild.
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
    // The removal is told while the child is still in its old place.
    EXPECT_EQ(log, (std::vector<std::string>{"removed:first", "removedFromStage:first", "added:second",
                                             "addedToStage:second"}));
}

TEST_F(ContainerTest, RemovedChildLivesOnWithTheCallerAndForgetsItsParent) {
    // Counts are compared with this starting value, so objects alive from elsewhere do not matter.
    const auto before = DisplayObject::liveCount();
    std::shared_ptr<DisplayObject> kept;
    {
        auto p = named("p");
        auto inner = named("inner");
        inner->addChild(std::make_shared<Quad>(10, 10));
        p->addChild(inner);
        p->addChild(named("other"));
        kept = p->getChildAt(0);
        // The four are p, inner, the quad and other. Once p goes, holding inner keeps two of them:
        // inner and its quad.
        EXPECT_EQ(DisplayObject::liveCount(), before + 4);
    }
    // The parent is gone; its children but the one still held are gone with it.
    EXPECT_EQ(DisplayObject::liveCount(), before + 2);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->stage(), nullptr);
    // Letting go of inner releases the quad with it, and the count is back at its start.
    kept.reset();
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

TEST_F(ContainerTest, DisposeIsRecursiveAndRemovesListeners) {
    auto p = named("p");
    auto c = named("c");
    auto q = std::make_shared<Quad>(5, 5);
    c->addChild(q);
    p->addChild(c);
    int heard = 0;
    p->addEventListener("ping", [&](Event&) { ++heard; });
    q->addEventListener("ping", [&](Event&) { ++heard; });
    // The local pointers keep all three objects alive, so their state can be examined and events
    // sent to them after disposal.
    p->dispose();
    EXPECT_TRUE(p->isDisposed());
    EXPECT_TRUE(c->isDisposed());
    EXPECT_TRUE(q->isDisposed());
    EXPECT_EQ(p->numChildren(), 0);
    // Disposal also detaches children further down, so c no longer points at p.
    EXPECT_EQ(c->parent(), nullptr);
    p->dispatchEventWith("ping");
    q->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0);
}

TEST_F(ContainerTest, RemoveWithDisposeDisposesTheChild) {
    auto p = named("p");
    auto c = named("c");
    p->addChild(c);
    auto removed = p->removeChild(c.get(), true);
    // The child is handed back even though it has been disposed.
    EXPECT_EQ(removed, c);
    EXPECT_TRUE(c->isDisposed());
}

TEST_F(ContainerTest, SortChildrenIsStable) {
    auto p = named("p");
    const std::pair<const char*, double> items[] = {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}, {"e", 0}};
    for (auto [n, y] : items) {
        auto s = named(n);
        s->setY(y);
        p->addChild(s);
    }
    // Equal keys keep the order in which they were added: e has 0, b and d have 1, a and c have 2,
    // which gives "ebdac".
    p->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y() < r.y(); });
    EXPECT_EQ(names(*p), "ebdac");
}

// Listeners that rearrange the tree while it tells objects they joined or left the stage.
TEST_F(ContainerTest, StageEventsFollowChangesMadeByListeners) {
    auto stage = Stage::create();
    auto screen = named("screen");
    auto a = named("a"), b = named("b");
    screen->addChild(a);
    screen->addChild(b);
    std::vector<std::string> log;
    // a's listener takes b away before b's turn: b must not hear that it joined the stage.
    a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        log.push_back("a+");
        // By now the screen is on the stage, so b hears that it left although it was never told
        // that it joined.
        screen->removeChild(b.get());
    });
    b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("b+"); });
    b->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("b-"); });
    stage->addChild(screen);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b-"}));
    EXPECT_EQ(names(*screen), "a");

    // A removal listener that puts the child somewhere else wins: the child stays there.
    auto shelf = named("shelf");
    stage->addChild(shelf);
    // Runs while removeChild is still at work. The removal has to respect the new parent and must
    // not clear it afterwards.
    a->addEventListener(Event::REMOVED, [&](Event&) { shelf->addChild(a); });
    screen->removeChild(a.get());
    EXPECT_EQ(a->parent(), shelf.get());
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(ContainerTest, TearingDownTheTreeFromAListenerIsSafe) {
    auto stage = Stage::create();
    std::vector<std::string> heard;
    for (const char* n : {"a", "b", "c"}) {
        auto s = named(n);
        s->addChild(std::make_shared<Quad>(1, 1));
        // The stage is captured as a raw pointer: it owns the children and they own their
        // listeners, so a shared pointer here would form a cycle.
        s->addEventListener(Event::ENTER_FRAME, [&heard, n, st = stage.get()](Event&) {
            // Recorded before the stage is cleared, since the stage holds the object's last
            // lasting reference and the next call gives it up while its listener runs.
            heard.emplace_back(n);
            st->removeChildren(0, -1, true);  // every screen goes, this one included
        });
        stage->addChild(s);
    }
    // The frame event has three listeners waiting, and the first one empties the list of children
    // that is being served.
    stage->advanceFrame();
    // The first listener cleared the stage; the others had left it by their turn.
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    EXPECT_EQ(stage->numChildren(), 0);
}

}  // namespace
}  // namespace gld
