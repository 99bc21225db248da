#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/frontend/LegendFigure.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class CharacterObject;
class DuzarButton;
class Image;
class Quad;

// The celebration at the end of the game: over a field of slowly changing colour the knight trades
// blows with each of the sixteen Zuvuzes of Legend in turn (a new one at every turn of the
// colour's sweep), fireworks burst overhead, and the banner reads "CONGRATULATIONS". "Victory!"
// comes with the fourth legend: it marks the ending seen, saves the knight and ends the game to
// the title. From that tap the screen lives on only until its leave ends, with everything stopped.
class WinGameMenu : public BaseMenu {
public:
    static constexpr double kFadeSpeed = 0.008;
    static constexpr double kLowest = 0.01;
    static constexpr int kLegends = 16;
    static constexpr double kKnightX = 250, kLegendX = 550, kFiguresY = 500;
    static constexpr int kFlareTicks = 120;

    // One display frame of the colour field's sweep: the progress moves by the step in its
    // direction; at a bound the direction turns and a new pair (and legend) is due.
    struct Sweep {
        double percent = kLowest;
        bool countingUp = true;
        bool turned = false;
    };
    static Sweep step(double percent, bool countingUp);
    // The two colours handed to the mix for a sweep from `shown` (the colour at the turn) to
    // `finish`: the mix runs from its first colour at progress 0 to its second at 1, so a sweep
    // up gives (shown, finish) and a sweep down, which starts at 1, (finish, shown).
    static std::array<std::uint32_t, 2> mixEnds(std::uint32_t shown, std::uint32_t finish, bool countingUp);
    // The legend after `bossNum`: 1 to 16, then 1 again.
    static int nextLegend(int bossNum);

    explicit WinGameMenu(ScreenContext context);
    ~WinGameMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void setupDisco();
    void getNextDiscoColor();
    void doDisco();
    void addCharacters();
    void createBoss();
    void scaleCharacters();
    void addPanels();
    void beginEnterFrame();
    void doFireworkLaunch();
    void doFireworkExplode(double x, double y, std::shared_ptr<Image> flare);
    void endWinGame();

    std::shared_ptr<CharacterObject> heroCharacterObject, villainCharacterObject;
    std::shared_ptr<CharacterFigure> heroCharacter, villainCharacter;
    int bossNum = 0;
    std::shared_ptr<Image> bossBattlePanel, flare;
    std::shared_ptr<Quad> discoQuad;
    std::uint32_t discoStartColor = 0xFFFFFF, discoFinishColor = 0xFFFFFF;
    std::array<int, 2> discoColors{0, 0};
    double discoColorPercent = kLowest;
    bool countingUp = true;
    double fadeSpeed = kFadeSpeed;
    int flareNum = 1;
    TimerId f1 = 0;
    std::shared_ptr<DuzarButton> buttonReady;
    // The knight's and the legend's attack movements now shown.
    int heroAttack = 0, legendAttack = 0;
    int legendsShown = 0;
    int burstsShown = 0;

    std::string className() const override { return std::string(MenuName::WIN_GAME_MENU); }
    // Adds bossNum, discoColorPercent, countingUp, discoColor, discoStartColor, discoFinishColor,
    // heroAttack, legendAttack, legendsShown, burstsShown, ended, bossBattlePanel, discoQuad and
    // buttonReady.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    double chance() const;  // a uniform real in [0, 1) from the screen's dice
    bool ended_ = false;
    LegendFigure legend_;
};

}  // namespace gld
