#pragma once
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class DuzarButton;
class Eagle;
class Image;
class Quad;

// The first screen of every run, opened 100 ms after the display root starts. It takes over from
// the start-up picture, plays the theme, reports "FirstLoaded" and shows the animated credits:
// the publisher's and the studio's lines, then the design, illustration and music lines, while
// two clouds rise, a rainbow glows and fades and an eagle crosses the sky and swoops back past
// the viewer. Then it asks for the title screen (about 11.3 s after it drew). From the moment the
// first two lines fade out (about 4 s), a tap anywhere skips to the eagle's swoop.
class SplashScreenMenu : public BaseMenu {
public:
    static constexpr double kSplashBitmapMs = 1000;
    static constexpr std::string_view kCloudsPool = "clouds";
    static constexpr std::string_view kTheme = "GameIntro";
    static constexpr std::string_view kSnowfall = "snowfall";
    static constexpr std::string_view kSkipButton = "buttonbuttonSkip";
    // The names on the credit lines.
    static constexpr std::string_view kPublisher = "Hollowmarch";
    static constexpr std::string_view kStudio = "A Quenfold Studios";
    static constexpr std::string_view kDesigner = "Oswin Tarrowby";
    static constexpr std::string_view kIllustrator = "Mirelle Vantacourt";
    static constexpr std::string_view kComposer = "Bram Ellingsworth";

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // The steps, in the order they run.
    void killSplashScreen();
    void createClouds();
    void doEagleAnim1();
    void fadeQuenfold();
    void showCreators();
    void endCreator1();
    void endCreator2();
    void endCreator3();
    void endThis();
    void doEagleAnim2();
    void killThis();
    void doEnterFrame();

    std::shared_ptr<DuzarButton> buttonSkip;
    std::shared_ptr<Image> creatorImage0, creatorImage0A, creatorImage1, creatorImage2, creatorImage3;
    std::shared_ptr<Image> cloudImage1, cloudImage2, rainbowImage;
    std::shared_ptr<Eagle> eagle;
    std::shared_ptr<Quad> whiteQuad;
    bool skipped = false;
    bool endMenu = false;
    bool rainbowFadeIn = true;
    // The final swoop has started (it runs once a screen).
    bool swooping = false;

    std::string className() const override { return std::string(MenuName::SPLASH_SCREEN_MENU); }
    // Adds skipped, endMenu, rainbowFadeIn, swooping and the pictures (null when gone) to the
    // screen's fields.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    std::shared_ptr<Image> creditLine(const std::string& sequence, std::string_view name, std::string_view role,
                                      double x, double y);
    std::shared_ptr<Image> picture(std::string_view clipName, std::string_view pool, std::string_view sequence);
    void flyOff(const std::shared_ptr<Image>& line, bool last);
    bool framesRunning_ = false;
};

}  // namespace gld
