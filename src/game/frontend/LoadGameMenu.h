#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "platform/display/EventDispatcher.h"

namespace gld {

class DuzarButton;
class Image;
class ScrollControl;

// The saved knights, the last created on top, each on a panel with his name, level and save date
// and two buttons: Load rebuilds his record and sends him to the intro, the graveyard or the
// town; Delete asks first, deletes his record and row and returns to the title screen. "Back to
// Main" returns to the title screen. The list scrolls from 1,000 ms after its rows were drawn.
class LoadGameMenu : public BaseMenu {
public:
    static constexpr double kRowTop = 80;
    static constexpr double kRowStep = 105;
    static constexpr double kScrollMs = 1000;
    static constexpr double kSlideTicks = 60;
    static constexpr double kRowPauseTicks = 15;
    static constexpr double kTappedAlpha = 0.5;
    static constexpr std::string_view kPanelPrefix = "panel";
    // The most characters of a name a panel shows; a longer one is cut with an ellipsis.
    static constexpr std::size_t kShownNameChars = 40;
    static constexpr std::string_view kDeadCause =
        "has been pushing up daisies in the town graveyard for a little while now, his spirit patiently waiting in "
        "the afterlife for you. It will take a small miracle to resurrect our fallen hero...";

    explicit LoadGameMenu(ScreenContext context);
    ~LoadGameMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void decisionComplete(bool decidedYes) override;
    void removeAssets() override;

    void addLoadCharacterPanels();
    void removeLoadCharacterPanels();
    void addScrollController();
    void loadCharacter(std::int64_t characterID);
    void loadCharacterComplete(bool success);
    void deleteCharacterComplete();
    void returnFromLimbo();

    // The header's text for a list of n rows.
    static std::string headerText(std::size_t n);
    // The row index a button name "LC" + i or "DC" + i carries; none for any other name or an
    // index that is not a whole decimal number.
    static std::optional<std::size_t> rowIndex(std::string_view buttonName, std::string_view prefix);
    // A row's character id when the row is drawable (a list whose first entry is a whole number
    // from 1); none otherwise.
    static std::optional<std::int64_t> rowID(const Value& row);

    std::shared_ptr<Sprite> loadContainer;
    std::shared_ptr<Image> screenHeader;
    std::shared_ptr<Image> loadCharacterPanelImage;
    std::shared_ptr<DuzarButton> buttonLoad, buttonDestroy, buttonExit;
    std::size_t loadPanelLength = 1;
    std::int64_t deleteCharNum = 0;
    std::unique_ptr<ScrollControl> scrollControl;

    std::string className() const override { return std::string(MenuName::LOADGAME_MENU); }
    // Adds loadPanelLength, deleteCharNum, loadContainer, scrolling (a scroll control is attached),
    // waitingForLoad and waitingForDelete to the screen's fields.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void listen(std::string_view event, ListenerId& id, std::function<void(const Value&)> handler);
    void stopListening(std::string_view event, ListenerId& id);
    void removeRows();
    ListenerId loadListener_ = 0;
    ListenerId deleteListener_ = 0;
    TimerId scrollTimer_ = 0;
};

}  // namespace gld
