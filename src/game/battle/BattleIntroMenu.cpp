#include "game/battle/BattleIntroMenu.h"

#include "game/characters/CharacterObject.h"
#include "game/characters/Horse.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/display/Image.h"

namespace gld {

BattleIntroMenu::BattleIntroMenu(ScreenContext context) : BaseMenu(std::move(context)) {}
BattleIntroMenu::~BattleIntroMenu() = default;
void BattleIntroMenu::setupScreen() { BaseMenu::setupScreen(); }
void BattleIntroMenu::drawScreen() {}
void BattleIntroMenu::activateButtons() {}
void BattleIntroMenu::deactivateButtons() {}
void BattleIntroMenu::clickHandler(const Touch&) {}
void BattleIntroMenu::removeAssets() {}
void BattleIntroMenu::addCharacters() {}
void BattleIntroMenu::addPanels() {}
void BattleIntroMenu::scaleCharacters() {}
std::vector<std::string> BattleIntroMenu::fieldNames() const { return BaseMenu::fieldNames(); }
std::optional<Value> BattleIntroMenu::getField(std::string_view name) const { return BaseMenu::getField(name); }

}  // namespace gld
namespace gld {
int BattleIntroMenu::chooseArena(int arenaNumber, CharacterObject&) { return arenaNumber; }
int BattleIntroMenu::stakeFor(const std::string&, int) { return 0; }
std::string BattleIntroMenu::speechFor(const std::string&, const CharacterObject&, int, const std::string&) { return {}; }
bool BattleIntroMenu::readyDimmed(const std::string&, const CharacterObject&, int) { return false; }
std::shared_ptr<CharacterObject> BattleIntroMenu::opponentFor(std::shared_ptr<CharacterObject> set, const CharacterObject&) { return set; }
void BattleIntroMenu::addSpeechBubble() {}
bool BattleIntroMenu::setField(std::string_view name, const Value& v) { return BaseMenu::setField(name, v); }
void BattleIntroMenu::addBackground() {}
void BattleIntroMenu::addPanel(bool) {}
void BattleIntroMenu::setFaces() {}
}  // namespace gld
