/*
 * Runs a short detour: drawing the screen restarts the music and sets a timer, whose callback
 * clears the fight and goes back to the intro.
 */
#include "game/standins/ArenaMenuStandIn.h"

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/saves/amfPHP.h"
#include "platform/base/Trace.h"

namespace gld {

void ArenaMenuStandIn::drawScreen() {
    section = "arenaMenu";
    // The sound service is held weakly, so lock() can come back empty; the sound steps are then
    // skipped and the timer still starts.
    if (auto s = context().sounds.lock()) {
        s->stopAllSounds();
        if (GlobalVars::musicOn) s->playSound("TitleTheme_Full", 1, 999);
    }
    timers.setTimeout(kBackToIntroMs, bound(&ArenaMenuStandIn::backToIntro));
}

void ArenaMenuStandIn::backToIntro() {
    GlobalVars::villainCharacterObject.reset();
    if (auto amf = context().saves.lock()) amf->saveCharacter();
    GlobalVars::arenaNumber = 0;
    if (auto knight = GlobalVars::myCharacterObject) knight->rejuvinate();
    navMenuTo(std::string(MenuName::INTRO_MENU), std::string(MenuName::ARENA_MENU));
}

}  // namespace gld
