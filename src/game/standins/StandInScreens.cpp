#include "game/standins/StandInScreens.h"

#include "game/menu/MenuName.h"
#include "game/standins/ArenaMenuStandIn.h"
#include "game/standins/PlaceStandInMenu.h"
#include "platform/base/Trace.h"

namespace gld {

std::size_t StandInScreens::registerMissing() {
    std::size_t n = PlaceStandInMenu::registerWhereMissing();
    if (!MenuName::isRegistered(MenuName::ARENA_MENU) &&
        MenuName::registerScreen(MenuName::ARENA_MENU,
                                 [](const ScreenContext& c) { return BaseMenu::make<ArenaMenuStandIn>(c); })) {
        Trace::line("ArenaMenu stands in until its screen is built: the intro's first fight ends as it opens");
        ++n;
    }
    return n;
}

}  // namespace gld
