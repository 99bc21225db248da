#pragma once
#include "game/core/GlobalVars.h"
#include "support/GameStageTest.h"

namespace gld::tourneytest {

// The display root on a stage with the game's clips, and in place of the duel's panels (drawn
// elsewhere) two small fixture panels with the text children the victory fills.
class TourneyStageTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("tourney", GLD_TOURNEY_FIXTURES, Clips::OverGameClips); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    // The logical stage the display root sets up in the game.
    void afterReset() override {
        GlobalVars::stageW = 800;
        GlobalVars::stageH = 600;
        GlobalVars::stageWC = 400;
        GlobalVars::stageHC = 300;
    }

    // Ticks of the tween engine: two a display frame.
    static void tweenTicks(int ticks) { step(ticks / 2 + 1); }
};

}  // namespace gld::tourneytest
