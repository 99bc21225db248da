#pragma once
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class Image;
class ScrollControl;

// The credits: a sheet taller than the stage drifts up by itself (0.3 units a display frame) and
// can be dragged; two fixed hotspots open the studio's and the composer's web sites, and "Back"
// returns to the title screen. The title's music goes on.
class CreditsMenu : public BaseMenu {
public:
    static constexpr double kDrift = -0.3;
    static constexpr int kPixelSensitivity = 100;

    explicit CreditsMenu(ScreenContext context);
    ~CreditsMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;
    void doEnterFrame();

    // "Version " + the build version (no platform profile).
    static std::string versionText();

    std::shared_ptr<DuzarButton> buttonBack, buttonLink1, buttonLink2;
    std::shared_ptr<Image> creditsImage;
    std::unique_ptr<ScrollControl> scrollControl;

    std::string className() const override { return std::string(MenuName::CREDITS_MENU); }
    // Adds creditsImage and autoScrollY (the scroll control's drift; 0 without one).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
};

}  // namespace gld
