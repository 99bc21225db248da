#include "game/standins/TownMenuStandIn.h"

#include "game/saves/amfPHP.h"
#include "platform/base/Trace.h"

namespace gld {

void TownMenuStandIn::install() {
    if (MenuName::isRegistered(MenuName::TOWN_MENU)) {
        Trace::line("TownMenu has a class already: its stand-in is not registered");
        return;
    }
    MenuName::registerScreen(MenuName::TOWN_MENU,
                             [](const ScreenContext& c) { return BaseMenu::make<TownMenuStandIn>(c); });
    Trace::line("TownMenu stands in: it saves the knight on arrival");
}

void TownMenuStandIn::drawScreen() {
    section = "townMenu";
    if (auto amf = context().saves.lock()) amf->saveCharacter();
}

}  // namespace gld
