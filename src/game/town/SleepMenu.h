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

// The night. The caller stores where the knight sleeps (sleepQuality) and comes here; the whole
// night is worked out as the screen opens (SleepNight), the wake text fades in 1.5 s later and the
// "Wake" button rises 0.5 s after that, leading to the town at the new-day hour.
class SleepMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "sleepMenu";
    static constexpr int kWakeDelayTicks = 180, kWakeFadeTicks = 60, kWakeButtonTicks = 60;
    static constexpr double kWakeTextX = 18, kWakeTextY = 132, kSleepingX = 400, kSleepingY = 400;
    static constexpr double kZsSeconds = 4, kWakeButtonY = 540, kWakeButtonIn = 60;
    static constexpr int kZsPicture = 7;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void beginSleep();
    void showWakeText();

    std::string wakeText;
    int goldRobbed = 0;
    int wakeDelay = kWakeDelayTicks;
    std::shared_ptr<DuzarButton> buttonBack;
    std::shared_ptr<Image> screenBG2, sleepingPicsImage, wakeTextImage;
    // The place slept in (1..3), once the night is worked out; 0 before.
    int quality = 0;

    std::string className() const override { return std::string(MenuName::SLEEP_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    std::shared_ptr<Image> picture(std::string_view clipName, std::string_view sequence, int frame = 1);
    void stopZs();
};

}  // namespace gld
