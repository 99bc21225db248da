#include "game/standins/PlaceStandInMenu.h"

#include <array>

#include "game/core/GlobalVars.h"
#include "game/menu/MenuName.h"
#include "game/menu/MenuRoot.h"

namespace gld {

PlaceStandInMenu::PlaceStandInMenu(ScreenContext context, std::string name)
    : BaseMenu(std::move(context)), name_(std::move(name)) {}

void PlaceStandInMenu::registerWhereMissing() {
    static constexpr std::array<std::string_view, 4> kPlaces{MenuName::TOWN_MENU, MenuName::TAVERN_MENU,
                                                             MenuName::ADVENTURE_MENU, MenuName::TOURNAMENT_MENU};
    for (std::string_view place : kPlaces) {
        if (MenuName::isRegistered(place)) continue;
        const std::string name(place);
        MenuName::registerScreen(name, [name](const ScreenContext& context) {
            return BaseMenu::make<PlaceStandInMenu>(context, name);
        });
    }
}

void PlaceStandInMenu::drawScreen() {
    section = name_;
    if (auto home = root()) home->createGameBG();
}

void PlaceStandInMenu::activateButtons() {
    deactivateButtons();
    if (GlobalVars::myCharacterObject) activateCharSheetButton();
}

}  // namespace gld
