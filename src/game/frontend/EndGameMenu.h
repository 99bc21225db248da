#pragma once
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class CharacterObject;
class DuzarButton;
class Image;

// The graveyard, where a dead knight lies in the evening: the cause of death, the price of coming
// back and three ways on: resurrection for stars, a luck test (for nothing when lucky, a random
// talent point when not) or quitting to the title. He is marked dead and saved the moment it
// opens; a resurrection sends him to the town at 7 o'clock 4,000 ms later and saves him alive.
class EndGameMenu : public BaseMenu {
public:
    static constexpr int kFadeTicks = 30;
    static constexpr double kPanelX = 10, kPanelY = 35;
    static constexpr int kPanelPauseTicks = 120, kPanelFadeTicks = 180;
    static constexpr int kButtonRiseTicks = 180;
    static constexpr double kButtonStartY = 900;
    static constexpr double kReturnMs = 4000;
    static constexpr int kResurrectionHour = 7;
    static constexpr int kLuckNeeded = 3;
    static constexpr int kLuckNeededWithPriest = 2;
    static constexpr double kFigureX = 400, kFigureY = 530;

    // The stars a resurrection costs: 1 + ceil(level × 1.5).
    static int resurrectionCost(int level);
    // The panel's line about the price.
    static std::string resCostLine(int resCost, int stars);

    explicit EndGameMenu(ScreenContext context);
    ~EndGameMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void showLuckResult(int result, bool success) override;
    void removeAssets() override;

    void addCharacters();
    void rollTheDice();
    void doResurrect(bool loseStars);
    void doResurrectB();
    void showLeaderboards();

    std::shared_ptr<CharacterObject> heroCharacterObject;
    std::shared_ptr<CharacterFigure> heroCharacter;
    std::shared_ptr<Image> thouArtDeadImage;
    int resCost = 0;
    std::shared_ptr<DuzarButton> buttonResurrectStars, buttonResurrectTalents, buttonBack, buttonLeaderboard;
    TimerId t1 = 0;
    // The resurrection's talent text ("Weaker! 1 Strength lost."), empty unless unlucky.
    std::string talentLost;

    std::string className() const override { return std::string(MenuName::END_GAME_MENU); }
    // Adds resCost, fromLoad, resurrecting, quitting, talentLost, the panel and the buttons.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    bool priestWorn() const;
    bool fromLoad_ = false;
    bool resurrecting_ = false;
    bool quitting_ = false;
};

}  // namespace gld
