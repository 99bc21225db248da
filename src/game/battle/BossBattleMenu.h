#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterObject;
class DuzarButton;
class Horse;
class Image;
class Jouster;
class JousterShadow;

// The reveal of the Zuvuze of Legend before a tournament final: the evening comes, the legend
// gallops past in the distance and rides back up close, his name panel slams onto the screen, his
// description fades in and then "Ready" slides up, which leads to the face-off with the legend as
// the opponent. Not an outdoor screen; no "My knight" button; leaving only by "Ready".
class BossBattleMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "bossBattleMenu";
    static constexpr int kEveningHour = 19;
    static constexpr double kGallopMs = 50;
    static constexpr double kMusicMs = 500;

    // The name panel's second line: "Zuvuze of Legend " and the tournament in Roman numerals.
    static std::string legendTitle(int tournament);
    // The height the legend rides back at: 730 + 20 x tournament (100 less for tournament 16).
    static double rideBackY(int tournament);
    // The intro theme for the tournament (even: the alternative one).
    static std::string themeFor(int tournament);

    explicit BossBattleMenu(ScreenContext context);
    ~BossBattleMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void addCharacters();
    void addPanels();
    void gallop();
    void runBack();
    void stopRunning();
    void playBossTheme();
    void shakeScreen();
    void scaleCharacters();

    std::shared_ptr<CharacterObject> villainCharacterObject;
    std::shared_ptr<Jouster> villainCharacter;
    std::shared_ptr<JousterShadow> villainShadow;
    std::shared_ptr<Horse> villainHorse;
    std::shared_ptr<Image> bossBattlePanel, bossDescriptionPanel;
    bool runningBack = false;
    std::shared_ptr<DuzarButton> buttonReady;
    std::string ridePhase = "none";  // "gallop", "back", "halt"
    std::string themePlayed;

    std::string className() const override { return std::string(MenuName::BOSS_BATTLE_MENU); }
    // Adds runningBack, ridePhase, themePlayed, buttonReady, the legend's name and the panels.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    ListenerId frameListener_ = 0;
};

}  // namespace gld
