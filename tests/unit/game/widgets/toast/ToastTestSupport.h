#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/btween/BTween.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/widgets/AchievementBox.h"
#include "game/widgets/DamageSplat.h"
#include "game/widgets/GiantTextAnim.h"
#include "game/widgets/MiniText.h"
#include "game/root/CharacterEventsToScreens.h"
#include "game/toolkit/TexturePackHold.h"
#include "support/GameStageTest.h"

namespace gld::toasttest {

// The display root on a stage (see GameStageTest) with its real particle layers; the widgets'
// clips come from the fixtures, everything else from the game's assets. The knight's floating
// amounts go to the floating texts as the game sends them.
class ToastTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("toast", GLD_TOAST_FIXTURES, Clips::FixturesOnly); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    void beforeStage() override {
        events_ = std::make_shared<CharacterEventsToScreens>();
        CharacterObject::setEvents(events_);
    }
    void afterStage() override {
        knight = CharacterObject::create(true, "Gawain");
        GlobalVars::myCharacterObject = knight;
    }
    void beforeStageGoes() override { knight.reset(); }
    std::shared_ptr<CharacterEventsToScreens> events_;

    // Tween ticks alone (the display root gives two a display frame).
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) BTween::processCue();
    }
    static void frames(int n = 1) { step(n); }
    // Frames until `ms` have gone by (a clock within a hair of the end counts as there).
    static void runFor(double ms) {
        const double end = now() + ms;
        while (now() < end - 1e-9) frames();
    }

    std::shared_ptr<CharacterObject> knight;
};

}  // namespace gld::toasttest
