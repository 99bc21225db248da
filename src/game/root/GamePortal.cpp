#include "game/root/GamePortal.h"

#include "game/core/GlobalVars.h"
#include "game/core/Main.h"
#include "game/core/SoundManager.h"
#include "game/toolkit/Assets.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "platform/display/Event.h"

namespace gld {

std::shared_ptr<GamePortal> GamePortal::create() {
    auto portal = std::make_shared<GamePortal>();
    // Listen for display frames first, then start.
    portal->addEventListener(
        Event::ENTER_FRAME,
        [weak = std::weak_ptr<GamePortal>(portal)](Event&) {
            if (auto self = weak.lock()) self->processCue();
        },
        portal);
    portal->init();
    return portal;
}

GamePortal::GamePortal() = default;

void GamePortal::init() {
    GlobalVars::stageW = 800;
    initPortal();
}

void GamePortal::initPortal() {
    // Map the 800 × 600 logical stage onto the device stage's current size.
    if (mapStageToScreen) mapStageToScreen(GlobalVars::stageW, GlobalVars::stageH);
    // The bitmap fonts and the skeleton factories.
    Assets::setupFonts();
    Assets::setupFactories();
    setName("gamePortal");
    GlobalVars::gamePortal = std::static_pointer_cast<GamePortal>(self());
    initSounds();
    loadTomes();
}

void GamePortal::initSounds() {
    SoundManager::initSounds();
    // The shell's pause silences everything and its resume lets screens play again.
    Main::silenceSoundsHook = [] {
        if (auto s = GlobalVars::gameSounds) {
            s->stopAllSounds();
            s->muteAll(true);
            s->setGlobalVolume(0);
        }
    };
    Main::restoreSoundsHook = [](double volume) {
        if (auto s = GlobalVars::gameSounds) {
            s->muteAll(false);
            s->setGlobalVolume(volume);
        }
    };
}

void GamePortal::loadTomes() {
    tomeOfKnowledge::setupTome();
    tomeOfZuvuzes::setupTome();
    tomeOfTime::setupTome();
}

void GamePortal::processCue() {}

}  // namespace gld
