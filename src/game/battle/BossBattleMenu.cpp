#include "game/battle/BossBattleMenu.h"

#include "game/characters/CharacterObject.h"
#include "game/characters/Horse.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/display/Image.h"

namespace gld {

BossBattleMenu::BossBattleMenu(ScreenContext context) : BaseMenu(std::move(context)) {}
BossBattleMenu::~BossBattleMenu() = default;
void BossBattleMenu::setupScreen() { BaseMenu::setupScreen(); }
void BossBattleMenu::drawScreen() {}
void BossBattleMenu::activateButtons() {}
void BossBattleMenu::deactivateButtons() {}
void BossBattleMenu::clickHandler(const Touch&) {}
void BossBattleMenu::removeAssets() {}
void BossBattleMenu::addCharacters() {}
void BossBattleMenu::addPanels() {}
void BossBattleMenu::scaleCharacters() {}
std::vector<std::string> BossBattleMenu::fieldNames() const { return BaseMenu::fieldNames(); }
std::optional<Value> BossBattleMenu::getField(std::string_view name) const { return BaseMenu::getField(name); }

}  // namespace gld
namespace gld {
std::string BossBattleMenu::legendTitle(int) { return {}; }
double BossBattleMenu::rideBackY(int) { return 0; }
std::string BossBattleMenu::themeFor(int) { return {}; }
void BossBattleMenu::gallop() {}
void BossBattleMenu::runBack() {}
void BossBattleMenu::stopRunning() {}
void BossBattleMenu::playBossTheme() {}
void BossBattleMenu::shakeScreen() {}
}  // namespace gld
