#include "game/frontend/MainMenu.h"

#include "game/menu/MenuName.h"
#include "game/menu/MenuRoot.h"

namespace gld {

void MainMenu::drawScreen() {
    section = "mainMenu";
    if (auto root = MenuRoot::current()) root->createGameBG();
}

}  // namespace gld

GLD_REGISTER_SCREEN(MainMenu)
