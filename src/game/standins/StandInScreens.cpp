#include "game/standins/StandInScreens.h"

#include "game/standins/AdventureMenuStandIn.h"
#include "game/standins/ArenaMenuStandIn.h"
#include "game/standins/TournamentMenuStandIn.h"
#include "game/standins/TownMenuStandIn.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

template <class T>
bool standIn(std::string_view name) {
    if (MenuName::isRegistered(name)) return false;
    const bool registered =
        MenuName::registerScreen(name, [](const ScreenContext& c) { return BaseMenu::make<T>(c); });
    if (registered) Trace::line(std::string(name) + " stands in until its screen is built");
    return registered;
}

}  // namespace

std::size_t StandInScreens::registerMissing() {
    std::size_t n = 0;
    n += standIn<ArenaMenuStandIn>(MenuName::ARENA_MENU) ? 1 : 0;
    n += standIn<TownMenuStandIn>(MenuName::TOWN_MENU) ? 1 : 0;
    n += standIn<TournamentMenuStandIn>(MenuName::TOURNAMENT_MENU) ? 1 : 0;
    n += standIn<AdventureMenuStandIn>(MenuName::ADVENTURE_MENU) ? 1 : 0;
    return n;
}

}  // namespace gld
