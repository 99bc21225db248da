#pragma once
#include <memory>
#include <string>

#include "game/frontend/LevelRewards.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class GiantTextAnim;
class Image;

// The promotion screen, first of the chain after a level-up and the knighting after the intro.
// The big logo grows for a second, then the promotion texts and the rank caption come, a second
// later the level's reward is granted and its panel drops in; when it has landed (about 4.5 s in)
// the buttons appear: the King's three gifts at the knighting, else "Next" towards the steed,
// nickname or new-arena screen or the talent points. It saves nothing.
class CongratulationsMenu : public BaseMenu {
public:
    static constexpr int kFadeTicks = 30;
    static constexpr double kLogoStartScale = 0.2;
    static constexpr int kLogoGrowTicks = 120;
    static constexpr double kPromotionMs = 1000;
    static constexpr int kLogoFadeTicks = 60;
    static constexpr double kTextsY = 150;
    static constexpr double kConfettiSeconds = 2;
    static constexpr double kRewardsMs = 1000;
    static constexpr double kPanelStartY = 1000;
    static constexpr int kPanelPauseTicks = 240;
    static constexpr int kPanelDropTicks = 60;
    static constexpr double kKnightingPanelX = 130, kKnightingPanelY = 378;
    static constexpr double kPanelX = 230, kPanelY = 426;
    static constexpr double kBurstDegreesPerFrame = 0.5;
    static constexpr double kSparkleSeconds = 2;
    static constexpr double kSparkleDx = 80, kSparkleDy = 96;

    // The two lines of the rank caption for a level-up at that level: the gold line ends in "!"
    // at a new order (10, 20, ... 50, with no silver line), else in "-" before the grade.
    struct Caption {
        std::string gold, silver, levelupText, rankText;
    };
    static Caption captionFor(int level, bool knighting);

    explicit CongratulationsMenu(ScreenContext context);
    ~CongratulationsMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void showBigLogo();
    void showPromotion();
    void doRewards();
    void addSparkle();
    void rotateBurst();

    bool chooseGift = false;
    bool upgradeHorse = false;
    bool addNickname = false;
    bool newArenaUnlocked = false;
    TimerId t1 = 0;
    std::shared_ptr<Image> starburst, bigLogoImage, gratsImage, rewardImage;
    std::shared_ptr<GiantTextAnim> giantText;
    std::shared_ptr<DuzarButton> buttonRight, buttonSword, buttonShield, buttonHorse;

    // The row granted at this opening (empty before the 2,000 ms step).
    const std::optional<LevelRewards::Row>& reward() const { return reward_; }

    std::string className() const override { return std::string(MenuName::CONGRATULATIONS_MENU); }
    // Adds chooseGift, upgradeHorse, addNickname, newArenaUnlocked (settable), rewarded, rewardFrame,
    // goldLine, silverLine, the pictures rewardImage, starburst and bigLogoImage, and the buttons.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    std::shared_ptr<Image> picture(std::string_view clipName, std::string_view key, int frame = 1);
    std::shared_ptr<DuzarButton> addButton(std::shared_ptr<DuzarButton>& slot, std::string_view name,
                                           std::string_view icon, const std::string& label, double x, double y);
    void takeGift(std::string_view gift);
    void goOn(std::string_view screen);

    std::optional<LevelRewards::Row> reward_;
    Caption caption_;
    double panelX_ = kPanelX, panelY_ = kPanelY;
};

}  // namespace gld
