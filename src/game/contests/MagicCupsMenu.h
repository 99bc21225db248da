#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

// The tavern's shell game. A battle item lies on the table, three cups drop from above, one of
// them over the item, and the cups are shuffled ever faster; the player then taps the cup he
// believes holds it. The right cup wins the item and opens the character sheet on its items page
// (closing it leads back to the tavern); a wrong one sends the knight straight back to the tavern.
// The tavern takes the fee and sets the day's flag before it opens this screen; the screen itself
// writes no counter, awards nothing and passes no time.
//
// A cup keeps its identity for the whole game: clip i is "cup" + i and the button laid over it at
// the end is named with the digit i, so a pick is right exactly when it names correctCup.
class MagicCupsMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "magicCupsMenu";
    static constexpr double kHintMs = 2000;
    static constexpr double kExitMs = 5000;
    static constexpr double kCupFps = 20;
    static constexpr double kCupButtonSize = 160;
    static constexpr std::string_view kHint = "Tap the cup that contains your prize.";
    static constexpr std::string_view kWrong = "You have chosen ... poorly.";

    using BaseMenu::BaseMenu;
    ~MagicCupsMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void setupMagicCups();
    void sortCups();
    // The depth order: the cup higher on the table first (behind); in one row the right one first.
    static bool sortOnY(const DisplayObject& a, const DisplayObject& b);
    void doShuffle();
    void endShuffles();
    void showQM();
    void activateCupButtons();
    void checkAnswer(int cup);
    void exitGame();

    std::array<double, 3> xPosArray{};
    std::array<double, 3> yPosArray{};
    int correctCup = 0;
    int rItem = 0;
    Value itemObject;
    std::shared_ptr<Image> prize;
    std::shared_ptr<Sprite> cups;
    std::vector<std::shared_ptr<MovieClip>> cupsArray;
    std::shared_ptr<MovieClip> cup;
    double shufflesLeft = 5;
    TimerId ut = 0, qm = 0;
    int playerGuess = -1;
    std::shared_ptr<DuzarButton> buttonCup;
    std::array<std::shared_ptr<DuzarButton>, 3> cupButtons{};
    // What the screen said last (its quick messages), and the ticks the shuffle timer ran.
    std::string lastMessage;
    int shuffleTicks = 0;
    bool prizeWon = false;

    std::string className() const override { return std::string(MenuName::MAGIC_CUPS_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void say(const std::string& text);
    void moveCup(MovieClip& c, double x, double y, double seconds, std::string_view ease, double delay = 0);
    bool picked_ = false;
    bool exiting_ = false;
};

}  // namespace gld
