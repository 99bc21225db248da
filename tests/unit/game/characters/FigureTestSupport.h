/*
 * Gives figure tests their surroundings: the suite registers the armature factories once, and each
 * test gets a new stage, world clock and phase source. figure() and horse() build a figure, hand
 * it the clock and put it on the stage; a test then sets `phase` and calls frame() to see it
 * react. The teardowns take the global hooks away again.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CharacterTestSupport.h"
#include "game/characters/Character.h"
#include "game/characters/Horse.h"
#include "game/characters/ScreenPhase.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "platform/display/Stage.h"
#include "platform/loop/VirtualClock.h"
#include "platform/skeleton/WorldClock.h"

namespace gld::testing {

// Figures on a stage of their own, moving on a world clock over a virtual clock the test steps:
// frame() advances the clock one tick and sends one display frame.
class FigureTest : public CharacterTest {
protected:
    // The reset comes first so that no earlier suite's factories remain, and the maker is set
    // before setupFactories().
    static void SetUpTestSuite() {
        TraceCapture quiet;
        Assets::resetFactories();
        Assets::setFactoryMaker(&LibrarySkeletonFactory::make);
        Assets::setupFactories();
    }
    static void TearDownTestSuite() {
        Assets::resetFactories();
        Assets::setFactoryMaker(nullptr);
    }
    void SetUp() override {
        CharacterTest::SetUp();
        stage = Stage::create();
        world = std::make_shared<WorldClock>(clock);
        // The source reads `phase` at each call, so assigning the string is enough. It captures
        // this, which is why TearDown has to remove it.
        ScreenPhase::setSource([this] { return phase; });
    }
    void TearDown() override {
        ScreenPhase::setSource(nullptr);
        stage.reset();
        CharacterTest::TearDown();
    }

    // With addToStage false the test places the figure itself, for instance at a lower child
    // index.
    template <class T = Character>
    std::shared_ptr<T> figure(const std::shared_ptr<CharacterObject>& record, bool addToStage = true) {
        auto f = Character::make<T>(record);
        f->setWorldClock(world);
        if (addToStage) stage->addChild(f);
        return f;
    }
    std::shared_ptr<Horse> horse(std::shared_ptr<HorseObject> record, bool addToStage = true) {
        auto h = std::make_shared<Horse>(std::move(record));
        h->setWorldClock(world);
        if (addToStage) stage->addChild(h);
        return h;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock steps before the stage, so the display frame already sees the new time.
            clock.advance();
            stage->advanceFrame(1.0 / 60.0);
        }
    }
    // A knight in a full set of grade-4 armour with a sword.
    static std::shared_ptr<CharacterObject> armouredKnight() {
        auto k = newKnight();
        k->characterScale = 1;
        k->sword = 4;
        k->equippedWeapon = "sword";
        k->weapon = 4;
        for (int* piece :
             {&k->helmet, &k->breastplate, &k->boot, &k->gauntlet, &k->shoulderguard, &k->shield, &k->cape})
            *piece = 4;
        return k;
    }

    // Declared before `world`, which is built over it, and so destroyed after it.
    VirtualClock clock;
    std::shared_ptr<WorldClock> world;
    std::shared_ptr<Stage> stage;
    std::string phase;
};

}  // namespace gld::testing
