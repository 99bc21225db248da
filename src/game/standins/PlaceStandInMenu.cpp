/*
 * Lets one class serve four place names: registerWhereMissing gives each free name a factory, and
 * the factory passes that name to the new screen. The name then becomes the section and className,
 * and decides whether drawing also saves the knight.
 */
#include "game/standins/PlaceStandInMenu.h"

#include <array>

#include "game/core/GlobalVars.h"
#include "game/menu/MenuName.h"
#include "game/menu/MenuRoot.h"
#include "game/saves/amfPHP.h"
#include "platform/base/Trace.h"

namespace gld {

PlaceStandInMenu::PlaceStandInMenu(ScreenContext context, std::string name)
    : BaseMenu(std::move(context)), name_(std::move(name)) {}

std::size_t PlaceStandInMenu::registerWhereMissing() {
    static constexpr std::array<std::string_view, 4> kPlaces{MenuName::TOWN_MENU, MenuName::TAVERN_MENU,
                                                             MenuName::ADVENTURE_MENU, MenuName::TOURNAMENT_MENU};
    std::size_t n = 0;
    for (std::string_view place : kPlaces) {
        // A name already taken is left alone, so real screens must register first; with two of the
        // four taken, at most 2 is returned.
        if (MenuName::isRegistered(place)) continue;
        const std::string name(place);
        // The lambda keeps its own copy of name, because it may run after this loop's string is
        // gone.
        const bool registered = MenuName::registerScreen(name, [name](const ScreenContext& context) {
            return BaseMenu::make<PlaceStandInMenu>(context, name);
        });
        if (registered) {
            Trace::line(name + " stands in until its screen is built");
            ++n;
        }
    }
    return n;
}

void PlaceStandInMenu::drawScreen() {
    section = name_;
    if (auto home = root()) home->createGameBG();
    // The town saves the knight as he arrives.
    if (name_ == MenuName::TOWN_MENU) {
        if (auto amf = context().saves.lock()) amf->saveCharacter();
    }
}

void PlaceStandInMenu::activateButtons() {
    deactivateButtons();
    if (GlobalVars::myCharacterObject) activateCharSheetButton();
}

}  // namespace gld
