#include "game/standins/ArenaMenuStandIn.h"

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/saves/amfPHP.h"
#include "platform/base/Trace.h"

namespace gld {

void ArenaMenuStandIn::install() {
    if (MenuName::isRegistered(MenuName::ARENA_MENU)) {
        Trace::line("ArenaMenu has a class already: its stand-in is not registered");
        return;
    }
    MenuName::registerScreen(MenuName::ARENA_MENU,
                             [](const ScreenContext& c) { return BaseMenu::make<ArenaMenuStandIn>(c); });
    Trace::line("ArenaMenu stands in: the intro's first fight ends as it opens");
}

void ArenaMenuStandIn::drawScreen() {
    section = "arenaMenu";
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
