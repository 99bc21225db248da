/*
 * Checks what happens to an armature when its figure is handed a second world clock. Each case
 * builds a figure on the fixture's clock, destroys it if asked, passes it the new clock and
 * returns its armature. The loop then looks at both clocks to see which of them holds it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FigureTestSupport.h"
#include "game/characters/HorseObject.h"

namespace gld::testing {
namespace {

class FigureClockTest : public FigureTest {};

// A clock handed over after the arrival takes the armature from the old one, for a knight and a
// horse alike; a destroyed figure's armature joins no clock again.
TEST_F(FigureClockTest, ALaterClockTakesTheArmatureOverAndADestroyedFigureStaysOff) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Armature>(const std::shared_ptr<WorldClock>&, bool kill)> run;
    };
    const Case cases[] = {
        {"knight",
         [this](const std::shared_ptr<WorldClock>& next, bool kill) {
             auto f = figure(armouredKnight());
             if (kill) f->killMe();
             f->setWorldClock(next);
             return f->armature();
         }},
        {"horse",
         [this](const std::shared_ptr<WorldClock>& next, bool kill) {
             auto h = horse(HorseObject::create());
             if (kill) h->killMe();
             h->setWorldClock(next);
             return h->armature();
         }},
    };
    for (const Case& c : cases) {
        for (const bool kill : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (kill ? " destroyed" : " living"));
            // Drops what the previous round left behind, so that the size of 0 checked below
            // speaks for this figure alone.
            world->clear();
            VirtualClock otherClock;
            auto other = std::make_shared<WorldClock>(otherClock);
            const auto armature = c.run(other, kill);
            EXPECT_EQ(world->size(), 0u);
            if (kill) {
                EXPECT_EQ(other->size(), 0u);
            } else {
                ASSERT_TRUE(armature);
                EXPECT_TRUE(other->contains(armature.get()));
            }
            // A living figure is still a child of the stage here, so the second clock is emptied
            // before this round's locals go.
            other->clear();
        }
    }
}

}  // namespace
}  // namespace gld::testing
