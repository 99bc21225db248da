#include "game/frontend/MainMenu.h"

#include "game/menu/MenuRoot.h"

namespace gld {

void MainMenu::drawScreen() {
    section = "mainMenu";
    if (auto home = root()) home->createGameBG();
}

}  // namespace gld

GLD_REGISTER_SCREEN(MainMenu)
