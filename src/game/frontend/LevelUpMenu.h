#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class Image;
class TextField;

// The talent points: the knight taps the four shields to raise his base stats. Two modes, fixed
// by the record's readyToLevelUp when the screen opens: creation (after the knighting's gift, with
// "Random" and a working "Reset", "Ready" to the town) and level-up (three points, applause,
// "Ready" to the quest offer or, in a tournament, the tournament map). "Ready" opens only when no
// point is left. It saves nothing.
class LevelUpMenu : public BaseMenu {
public:
    static constexpr int kFadeTicks = 30;
    static constexpr double kJellyfishMs = 1000;
    static constexpr double kJellyfishX = 668, kJellyfishY = 298;
    static constexpr double kJellyfishSeconds = 1;
    static constexpr double kShieldSize = 130;
    static constexpr double kNumberScale = 1.5;
    static constexpr int kMaxStarCounter = 5;
    static constexpr double kDimmedReady = 0.25;

    // A shield: its button, the base stat it raises, where its tap area and its number stand.
    struct Shield {
        std::string_view button;
        std::string_view stat;
        double x, y;
        double numberX, numberY;
    };
    static const std::array<Shield, 4>& shields();

    explicit LevelUpMenu(ScreenContext context);
    ~LevelUpMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void updateScreen(const std::string& whichScreen = {}) override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void showJellyfish();
    void checkAchievements();
    void showTalentPoints();
    void colorizeText(TextField& tf);
    void addStat(std::string_view stat, int amt);

    bool canResetTalents = true;
    bool gameSetup = false;
    int starCounter = 1;
    std::string starCounterLastStat;
    std::shared_ptr<TextField> strength, agility, wits, vitality, talentPoints;
    std::shared_ptr<DuzarButton> buttonRight, buttonRandomize, buttonReset, buttonStrengthAdd, buttonAgilityAdd,
        buttonWitsAdd, buttonVitalityAdd;
    // The sound of the last counted shield tap ("gotStar1".."gotStar5"), empty before one.
    std::string lastStarSound;

    std::string className() const override { return std::string(MenuName::LEVELUP_MENU); }
    // Adds canResetTalents, gameSetup, starCounter, starCounterLastStat, levelUpMode, lastStarSound,
    // numbers (the five numbers shown, by record field) and the buttons.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    bool levelUpMode() const { return levelUpMode_; }
    std::shared_ptr<TextField>* numberFor(std::string_view field);
    void ready();

    bool levelUpMode_ = false;
};

}  // namespace gld
