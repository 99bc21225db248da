#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScreenStandIn.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/widgets/AchievementBox.h"
#include "game/widgets/FoodSleepPanel.h"
#include "game/widgets/TestYourLuckPanel.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Random.h"
#include "platform/loop/Loop.h"
#include "support/GameStageTest.h"

namespace gld::panelstest {

// A plain town screen that notes the luck results it is given.
class LuckScreen : public BaseMenu {
public:
    using BaseMenu::BaseMenu;
    void drawScreen() override { section = "townMenu"; }
    void showLuckResult(int result, bool success) override {
        results.push_back({result, success, Loop::main().nowMs()});
    }
    std::string className() const override { return "TownMenu"; }

    struct Result {
        int roll;
        bool success;
        double atMs;
    };
    std::vector<Result> results;
};

// The display root on a stage (see GameStageTest) with a town screen current, a knight and a
// silent sound manager that knows the panels' sounds. The panels' clips come from the fixtures
// (the rest of the art from the game's own clips).
class PanelsTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("panels", GLD_PANELS_FIXTURES, Clips::OverGameClips); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    void afterReset() override {
        tomeOfKnowledge::setupTome();
        installCharacterSeams();
        Random::seedAll(11);
    }
    void beforeStage() override {
        // The root registers the game's sounds on the manager it makes, here on a silent device.
        SoundManager::useAudioDevice(std::make_shared<SilentAudioDevice>(32));
        // The panels' screen stands in for the real town while a test runs.
        town_.install("TownMenu", [](const ScreenContext& c) { return BaseMenu::make<LuckScreen>(c); });
    }
    void afterStage() override {
        Loop::main().setAnimationPhase([s = stage.get()](double dt) { s->juggler().advanceTime(dt); });

        // The splash comes up first; the town then stands alone.
        runUntil(200);
        auto splash = newestScreen();
        portal->navMenuTo("TownMenu");
        runFor(20);
        if (splash && splash.get() != newestScreen().get()) splash->killMe();
        runFor(20);
        town = std::dynamic_pointer_cast<LuckScreen>(newestScreen());
        ASSERT_TRUE(town);
        ASSERT_EQ(GlobalVars::currentMenu, town);

        sounds = GlobalVars::gameSounds;
        ASSERT_TRUE(sounds);
        knight = CharacterObject::create(true, "Percival", 1, false);
        GlobalVars::myCharacterObject = knight;
    }
    void beforeStageGoes() override {
        town.reset();
        knight.reset();
    }
    void afterCleared() override {
        town_.restore();
        sounds.reset();
    }

    std::shared_ptr<BaseMenu> newestScreen() const { return newest(); }
    testsupport::ScreenStandIn town_;
    bool played(const std::string& id) const { return sounds->currPlayingSounds().count(id) > 0; }
    bool earned(int achievementId) const {
        const Value& list = knight->achievementsEarnt;
        for (std::size_t i = 0; i < list.length(); ++i) {
            if (list.at(i).toInt() == achievementId) return true;
        }
        return false;
    }

    // A tap at the centre of an object: began, a frame, ended, a frame.
    void tap(const DisplayObject& object) {
        const Rectangle r = object.getBounds(nullptr);
        tapAt(r.x + r.width / 2, r.y + r.height / 2);
    }

    std::shared_ptr<LuckScreen> town;
    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<SoundManager> sounds;
};

}  // namespace gld::panelstest
