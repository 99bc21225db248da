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

// The new knight's beginnings in two illustrated pages around his first fight. Page 1 shows him
// fishing until the squire calls for help; "To battle!" sends him to his first duel, which
// returns here on page 2; "Next" there, or "Skip Intro" on page 1, dubs him ("Sir " before his
// name) and opens the promotion screen. An outdoor screen: a sky lies behind it.
//
// The screen can also turn from page 1 to page 2 itself, behind a white cover (endCurrentIntro,
// then doNextIntro); play never asks for it, scripts do. The turn takes page 1 away whole: its
// buttons go as the cover rises; once it is white the knight's figure is disposed, the timers of
// the fishing and of the squire's call are cancelled, the squire's tip and the rain go, and page 2
// is drawn, its "Next" 3,000 ms later as always. The screen's page moves to 2, the record's
// introPart stays where it was (only "To battle!" raises it), and the opponent made for page 1
// stays set. "Next" then dubs the knight as on any page 2.
class IntroMenu : public BaseMenu {
public:
    static constexpr double kFishMs = 250;
    static constexpr double kSquireMs = 3000;
    static constexpr double kButtonsMs = 3000;
    static constexpr std::string_view kRuffian = "Hapless Ruffian";
    static constexpr std::string_view kSquireCall =
        "You there, fisherman... we need your help! The King and his Royal Hound are being attacked by a no-good "
        "ruffian!";

    // The page a record's introPart draws: 2 only for 2, any other value draws page 1.
    static int pageOf(int introPart);
    // The initial and the text of a page for a knight of that name.
    static std::string initialOf(int page);
    static std::string textOf(int page, const std::string& name);

    explicit IntroMenu(ScreenContext context);
    ~IntroMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void addIntroScreen(int part);
    void addCharacter();
    void goFish();
    void squireNeedsHelp();
    void doGotoBattle();
    // The page turn: from page 1 only, once at a time.
    void endCurrentIntro();
    void doNextIntro();

    int introPart = 1;
    std::shared_ptr<CharacterFigure> myCharacter;
    std::shared_ptr<DuzarButton> buttonNext, buttonSkip;
    std::shared_ptr<Image> introImage;
    TimerId fishTimeout = 0;
    // The page turn's white cover (whiteSquare to scripts).
    WhiteCover whiteSquare;

    std::string className() const override { return std::string(MenuName::INTRO_MENU); }
    // Adds introPart, hasFigure, buttonNext, buttonSkip, whiteSquare and turning.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void knighting(bool skipped);
    TimerId squireTimeout_ = 0;
    bool turning_ = false;
};

}  // namespace gld
