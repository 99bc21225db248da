#pragma once
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class Image;

// The title screen. It builds itself up (two castles spring up, two knights drop in, the title
// logo bounces in under confetti) and about 1.85 s after it drew lays out its buttons: New
// Character, Load Character (dim and inert while no knight is saved), Settings, Credits, two links
// and, on iOS for a signed-in player, the leaderboard. It lays the launch background again when
// it draws, and starts and stops no music.
class MainMenu : public BaseMenu {
public:
    static constexpr double kCastleTicks = 120;
    static constexpr double kRightCastlePause = 60;
    static constexpr double kKnightTicks = 30;
    static constexpr double kLogoTicks = 360;
    static constexpr double kButtonsMs = 600;
    static constexpr double kMiss2Ms = 500;
    static constexpr double kButtonFadeTicks = 120;
    static constexpr double kConfettiSeconds = 20;
    static constexpr double kLoadDimAlpha = 0.3;
    static constexpr double kTappedAlpha = 0.5;

    using BaseMenu::BaseMenu;
    // Draws and starts the build-up; the buttons come at its end.
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // The build-up, in the order it runs.
    void addPopupCastles();
    void playMiss2();
    void addZuvuzes();
    void addLogo();
    void showCompletedTitleScreen();
    void addSocialButtons();
    void showLeaderboards();

    // "Version " + the build version + a blank + the platform profile.
    static std::string versionText();

    std::shared_ptr<DuzarButton> buttonCreateCharacter, buttonLoadGame, buttonSettings, buttonCredits;
    std::shared_ptr<DuzarButton> buttonFacebook, buttonTwitter, buttonLeaderboards;
    std::shared_ptr<Image> buttonFB, buttonTW;
    std::shared_ptr<Image> titleCastleIsolatedA_Image, titleCastleIsolatedB_Image;
    std::shared_ptr<Image> titleZuvuzeA_Image, titleZuvuzeB_Image;
    std::shared_ptr<Image> logoImage;
    TimerId t1 = 0;

    std::string className() const override { return std::string(MenuName::MAIN_MENU); }
    // Adds the pictures and the buttons (null when none) to the screen's fields.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    std::shared_ptr<Image> picture(std::string_view clipName, std::string_view sequence, int frame = 1);
    std::shared_ptr<DuzarButton> addButton(const std::string& name, const std::string& label, int style, double x,
                                           double y);
    bool zuvuzesAdded_ = false;
};

}  // namespace gld
