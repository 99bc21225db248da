#pragma once
#include <memory>
#include <string>

#include "game/frontend/WhiteCover.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class DuzarButton;
class Image;
class PDParticleSystem;

// The end of the knight's story in three pages, after his castle's last piece: each page's
// button comes 3,000 ms after it is drawn, "Next" changes the page behind a white cross-fade,
// and page 3's "Hurrah!" puts "Sir " before his name once more and opens the final victory.
// An outdoor screen on page 1; it saves nothing.
class OutroMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "introMenu";
    static constexpr int kPages = 3;
    static constexpr double kButtonsMs = 3000;
    static constexpr int kOpenFadeTicks = 120;
    static constexpr int kPageFadeTicks = 60;
    static constexpr double kSpareMs = 200;

    static std::string initialOf(int page);
    // Page 1's text after its drop letter, for a knight of that name and nickname.
    static std::string firstPageText(const std::string& name, const std::string& nickname);

    explicit OutroMenu(ScreenContext context);
    ~OutroMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void addIntroScreen(int page);
    void addCharacter();
    void showSpare();
    void endCurrentIntro();
    void doNextIntro();

    int introPart = 1;
    std::shared_ptr<CharacterFigure> myCharacter;
    std::shared_ptr<DuzarButton> buttonNext;
    // The cross-fade's white cover (whiteSquare to scripts).
    WhiteCover whiteSquare;
    std::shared_ptr<Image> introImage, castleTop;
    std::shared_ptr<PDParticleSystem> leafParticle;

    std::string className() const override { return std::string(MenuName::OUTRO_MENU); }
    // Adds introPart, turning, hasFigure, whiteSquare, castleTop, leaves and buttonNext.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void killFigure();
    bool turning_ = false;
};

}  // namespace gld
