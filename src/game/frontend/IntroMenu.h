#pragma once
#include <memory>
#include <string>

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

    int introPart = 1;
    std::shared_ptr<CharacterFigure> myCharacter;
    std::shared_ptr<DuzarButton> buttonNext, buttonSkip;
    std::shared_ptr<Image> introImage;
    TimerId fishTimeout = 0;

    std::string className() const override { return std::string(MenuName::INTRO_MENU); }
    // Adds introPart, hasFigure, buttonNext and buttonSkip.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void knighting(bool skipped);
};

}  // namespace gld
