#include "game/battle/EndBattlePanel.h"

#include "game/characters/CharacterObject.h"
#include "platform/display/Image.h"

namespace gld {

std::shared_ptr<EndBattlePanel> EndBattlePanel::create(bool victory, int stars, int xpWon, int goldWon,
                                                       std::string heading, std::string subheading,
                                                       std::string starsText) {
    return std::make_shared<EndBattlePanel>(victory, stars, xpWon, goldWon, std::move(heading), std::move(subheading),
                                            std::move(starsText));
}

EndBattlePanel::EndBattlePanel(bool v, int s, int xp, int gold, std::string heading, std::string subheading,
                               std::string sText)
    : victory(v), stars(s), xpWon(xp), goldWon(gold), headingString(std::move(heading)),
      subheadingString(std::move(subheading)), starsText(std::move(sText)) {}

EndBattlePanel::~EndBattlePanel() = default;
void EndBattlePanel::killMe() {}
void EndBattlePanel::creditNow() {}
double EndBattlePanel::detailsAfterMs(int) { return 0; }
double EndBattlePanel::starsExitAfterMs(int) { return 0; }
int EndBattlePanel::starDelayTicks(int, int) { return 0; }
std::vector<EndBattlePanel::StarPlace> EndBattlePanel::prizeStarPlaces(int, double, double, double) { return {}; }
double EndBattlePanel::xpBarHeight(int, int) { return 0; }
int EndBattlePanel::xpFillTarget(int, int, int, double) { return 0; }
EndBattlePanel::Lines EndBattlePanel::composeLines(bool, int, int, int, const std::string&, bool,
                                                   const CharacterObject&) {
    return {};
}
std::vector<std::string> EndBattlePanel::achievementsFor(bool, int, const CharacterObject&, const CharacterObject*,
                                                         int&, int&) {
    return {};
}
std::vector<std::string> EndBattlePanel::fieldNames() const { return Sprite::fieldNames(); }
std::optional<Value> EndBattlePanel::getField(std::string_view name) const { return Sprite::getField(name); }
void EndBattlePanel::start() {}
void EndBattlePanel::showStarsBar() {}
void EndBattlePanel::starsExit() {}
void EndBattlePanel::showDetails() {}
void EndBattlePanel::detailsArrived() {}
void EndBattlePanel::fillEnded() {}
void EndBattlePanel::awardAchievements() {}
void EndBattlePanel::frameStep() {}
void EndBattlePanel::credit() {}
void EndBattlePanel::say(const std::string&, const std::string&) {}

}  // namespace gld
