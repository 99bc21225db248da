#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class Image;

// The town, by the hour. Each entry runs the checks (no knight: the title screen; a castle piece
// waiting: the castle), draws the town at the record's hour, starts the day (the clock from the
// record once the day has begun; starvation before exhaustion away from the new-day hour), saves,
// and at the new-day hour greets the morning with the new-day panel. The six round buttons show
// by the hour and the knight's level; every layout ends with the followers' gifts.
class TownMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "townMenu";
    static constexpr double kPictureFadeSeconds = 2;
    static constexpr double kHeadingY = 110, kHeadingRise = 30, kHeadingRiseSeconds = 2, kHeadingFadeSeconds = 0.5;
    static constexpr int kPanelButtonFadeTicks = 120, kPanelButtonDelayTicks = 180;
    static constexpr int kIconPopTicks = 120, kIconDelayTicks = 30, kIconStepTicks = 5;
    static constexpr double kIconScale = 0.25, kIconRowY = 192, kIconSpacing = 70;
    static constexpr int kCloseFadeTicks = 60;
    static constexpr int kTipFadeTicks = 999;
    static constexpr int kEntourageSlots = 28;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // Own operations.
    void checkShopOpeningHours();
    void setupDay();
    // The new day and the followers.
    void doEntourageBehaviours();
    void showNewDay();
    void showEntourage();
    void killEntourage();
    void hideNewDay();
    void killNewDay();

    std::shared_ptr<DuzarButton> buttonCompete, buttonArmourer, buttonWeaponSmith, buttonTavern, buttonBattleShop,
        buttonAdventure;
    std::shared_ptr<DuzarButton> buttonJourneyOn, buttonSetEntourage;
    std::shared_ptr<Image> newDayImage, bigHeadingImage;
    std::shared_ptr<DisplayObject> entourageItem;
    // The town picture's frame (the record's hour when it was drawn; 0 when none was drawn).
    int pictureFrame = 0;

    std::string className() const override { return std::string(MenuName::TOWN_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    std::shared_ptr<DuzarButton>* buttonField(std::string_view name);
    const std::shared_ptr<DuzarButton>* buttonField(std::string_view name) const {
        return const_cast<TownMenu*>(this)->buttonField(name);  // the same lookup, read-only
    }
    std::shared_ptr<Image> picture(std::string_view clipName, std::string_view sequence, int frame = 1);
    std::shared_ptr<DuzarButton> panelButton(const std::string& from, const std::string& name, const std::string& label,
                                             double centreY);
    void removePanelButtons();
    void playSound(const std::string& id);
    void changeMusic(const std::string& track);
    int hoursAtEntry_ = 0;
    bool headingHasSquire_ = false;
};

}  // namespace gld
