#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/charactersheet/InventoryDrops.h"
#include "game/charactersheet/SheetFigure.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterObject;
class DrawnClip;
class DuzarButton;
class SheetFigures;

// The character sheet, opened by name over the current screen; it never becomes the current screen.
// It shows one knight's record on six pages (Stats, Armour, Items, Entourage, Misc, Settings), pauses
// the figures while it is open, and its close button hands control back to the screen beneath (or,
// for the openers that left when they opened it, leads on to their successor). It also shows the
// opponent read-only, holds the morning choice of followers (only "Ready" leaves it), and without a
// loaded knight shows the settings page alone, with a way back to the title screen.
//
// From the bottom up: the sky, the knight's figure, the page picture, then the trash can, item
// icons, item card, horse, text fields and buttons.
class CharacterSheetMenu : public BaseMenu {
public:
    static constexpr std::string_view kSettingsPage = "Settings";
    static constexpr std::string_view kStatsPage = "Stats";
    static constexpr std::string_view kArmourPage = "equipmentInv";
    static constexpr std::string_view kItemsPage = "battleInv";
    static constexpr std::string_view kEntouragePage = "entourageInv";
    static constexpr std::string_view kMiscPage = "misc";
    static constexpr std::string_view kPool = "characterSheetMenu";
    static constexpr std::string_view kPageSequence = "screenImage";
    static constexpr std::string_view kExitButton = "buttonMainMenu";
    static constexpr double kFadeTicks = 30;
    static constexpr double kStatNumbersMs = 100;
    static constexpr double kGlideTicks = 30;
    static constexpr double kDropScale = 1.1;
    static constexpr double kSmallShrinkFrom = 20;
    static constexpr double kTopRowY = 60;
    static constexpr double kCloseInset = 60;

    // Where "Return" leads for the screen that opened the sheet (lastMenuName), and the last-screen
    // name given to the root; an empty successor: the sheet only leaves.
    struct Way {
        std::string next;
        std::string last;
    };
    static Way returnWay(const std::string& lastMenuName, bool tournamentInProgress);

    // The caption of a settings button for the setting's value.
    static std::string settingCaption(const std::string& buttonName, bool on);
    // The caption of the settings page's exit: "Back" without a knight, "Quit (no save)" in a
    // tournament, else "Exit to Title".
    static std::string exitCaption(bool knightLoaded, bool tournamentInProgress);
    // The drawn clip of a page id (empty for an unknown page).
    static std::string clipOfPage(std::string_view page);

    // Where the sheet gets its figures (the composition root sets it; unset: no figures).
    static void useFigures(std::weak_ptr<SheetFigures> figures);

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // Shows another record and redraws.
    void changeCharacter(const std::shared_ptr<CharacterObject>& record);
    // Shows a page: the page memory takes it unless it is the settings page.
    void changePage(const std::string& page);
    // "Return": leaves as the opener asks, hands control back to the screen beneath.
    void closeSheet();
    // "Ready" of the new-day hour: one hour passes first, then the sheet closes as "Return" does.
    void readyNewDay();
    // The morning choice of followers holds: a knight, the new-day hour, a follower, and the
    // player's own Entourage page outside a duel.
    bool assignmentMode() const;

    explicit CharacterSheetMenu(ScreenContext context);

    std::string viewPage;
    // The record shown: the opponent's when the sheet was opened to view him, else the knight's.
    std::shared_ptr<CharacterObject> characterObject;
    std::unique_ptr<SheetFigure> myCharacter;
    std::unique_ptr<SheetFigure> horse;
    // The slot places of the Items, Entourage and Misc pages while one is shown (none where the page
    // has no mark).
    std::vector<std::optional<InventoryDrops::Point>> invLocsArray;
    TimerId textTimeout = 0;

    std::string className() const override { return std::string(MenuName::CHARACTER_SHEET_MENU); }
    // Scripts also read viewPage, characterObject, invLocsArray, assignmentMode, textTimeout, the
    // icons (icons[i] with name, itemNum, itemPos, invType, startX, startY, x, y, scale, dragging),
    // the large stat numbers shown (statNumbers) and the buttons' captions and places by name
    // (captions, buttonPlaces), and the horse figure while it stands on the sheet (horse).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    using ButtonPtr = std::shared_ptr<DuzarButton>;
    ButtonPtr addButton(const std::string& name, const std::string& caption, int style, double x, double y);
    void removeButton(const std::string& name);
    void addSettingsButtons();
    void addTopRow();
    bool isPlayersRecord() const;

    // Pages.
    void fillStats(DrawnClip& clip);
    void showStatNumbers();
    void fillArmour(DrawnClip& clip);
    void addWeaponButtons();
    void switchWeapon(const std::string& kind);
    void fillMisc(DrawnClip& clip);
    void fillSettings(DrawnClip& clip);
    void fillInventory(DrawnClip& clip, const std::string& kind);
    void skinBar(DrawnClip& clip, const std::string& bar, int frame, double current, double maximum);
    void placePagePicture();

    // Items and Entourage.
    std::string inventoryKind() const;
    // The icons of an inventory on the page's slot marks; draggable on the Items and Entourage
    // pages, resting still on Misc.
    void layIcons(const std::string& kind, bool draggable);
    void removeIcons();
    void addTrashCan();
    void removeTrashCan();
    void showItemInfo(const DuzarButton& icon);
    void removeItemInfo();
    void addAssignment(bool withTopRow);
    void removeAssignment();
    void onIconTouch(const std::shared_ptr<DuzarButton>& icon, const Touch& touch);
    void dropIcon(const std::shared_ptr<DuzarButton>& icon);
    void sendHome(const std::shared_ptr<DuzarButton>& icon, bool shrink);
    void cancelDrag();
    void sell(const std::shared_ptr<DuzarButton>& icon);

    void disposeFigures();
    void killHorse();

    bool endingGame_ = false;
    bool closing_ = false;
    std::vector<ButtonPtr> buttons_;
    std::vector<ButtonPtr> icons_;
    std::weak_ptr<DuzarButton> dragged_;
    int dragTouch_ = -1;
    std::shared_ptr<Image> trashCan_;
    std::shared_ptr<Image> infoPanel_;
    std::shared_ptr<Image> assignOverlay_;
    InventoryDrops::Point trashAt_{};
    Loop::ListenerId focusListener_ = 0;
};

}  // namespace gld
