#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ScreenStandIn.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Random.h"
#include "platform/loop/Loop.h"
#include "support/GameStageTest.h"

namespace gld::duelpanelstest {

// A plain screen standing where the duel screen stands while its panels are on it.
class HoldingScreen : public BaseMenu {
public:
    using BaseMenu::BaseMenu;
    void drawScreen() override { section = "arenaMenu"; }
    std::string className() const override { return "TownMenu"; }
};

// The display root on a stage over the game's own clips, a holding screen current, a knight and
// an opponent, and a silent sound manager.
class DuelPanelsTest : public testsupport::GameStageTest {
protected:
    void afterReset() override {
        tomeOfKnowledge::setupTome();
        installCharacterSeams();
        Random::seedAll(5);
    }
    void beforeStage() override {
        SoundManager::useAudioDevice(std::make_shared<SilentAudioDevice>(32));
        // The holding screen takes the town's name while the test runs; the real town comes back after.
        town_.install("TownMenu", [](const ScreenContext& c) { return BaseMenu::make<HoldingScreen>(c); });
    }
    void afterStage() override {
        Loop::main().setAnimationPhase([s = stage.get()](double dt) { s->juggler().advanceTime(dt); });
        runUntil(200);
        auto splash = newest();
        portal->navMenuTo("TownMenu");
        runFor(20);
        if (splash && splash.get() != newest().get()) splash->killMe();
        runFor(20);
        screen = newest();
        ASSERT_TRUE(screen);
        sounds = GlobalVars::gameSounds;
        knight = CharacterObject::create(true, "Percival", 1, false);
        GlobalVars::myCharacterObject = knight;
        villain = CharacterObject::create(false, "Mordred", 2, false);
        GlobalVars::villainCharacterObject = villain;
    }
    void beforeStageGoes() override {
        screen.reset();
        knight.reset();
        villain.reset();
    }
    void afterCleared() override {
        town_.restore();
        sounds.reset();
    }

    bool played(const std::string& id) const { return sounds && sounds->currPlayingSounds().count(id) > 0; }
    bool earned(int achievementId) const {
        const Value& list = knight->achievementsEarnt;
        for (std::size_t i = 0; i < list.length(); ++i)
            if (list.at(i).toInt() == achievementId) return true;
        return false;
    }
    static void runTicks(int ticks) { step(ticks); }

    std::shared_ptr<BaseMenu> screen;
    std::shared_ptr<CharacterObject> knight, villain;
    std::shared_ptr<SoundManager> sounds;

private:
    testsupport::ScreenStandIn town_;
};

}  // namespace gld::duelpanelstest
