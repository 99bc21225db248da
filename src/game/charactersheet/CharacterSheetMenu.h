#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterObject;
class DuzarButton;
class Quad;

// The character sheet, opened by name over the current screen; it never becomes the current screen.
// It pauses the figures while it is open, and its close button hands control back to the screen
// beneath (or, for the openers that left when they opened it, leads on to their successor).
// Without a loaded knight it shows the settings page alone, with a way back to the title screen.
//
// The sheet's record pages (stats, armour, items, followers) are not drawn yet: with a knight it
// shows its backdrop, the page name and the close button.
class CharacterSheetMenu : public BaseMenu {
public:
    static constexpr std::string_view kSettingsPage = "Settings";
    static constexpr std::string_view kStatsPage = "Stats";
    static constexpr double kFadeTicks = 30;

    // Where "Return" leads for the screen that opened the sheet (lastMenuName), and the last-screen
    // name given to the root; an empty successor: the sheet only leaves.
    struct Way {
        std::string next;
        std::string last;
    };
    static Way returnWay(const std::string& lastMenuName, bool tournamentInProgress);

    // The caption of a settings button for the setting's value.
    static std::string settingCaption(const std::string& buttonName, bool on);

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    // Shows a page: the page memory takes it unless it is the settings page.
    void changePage(const std::string& page);
    // "Return": leaves as the opener asks, hands control back to the screen beneath.
    void closeSheet();
    // "Ready" of the new-day hour: one hour passes first, then the sheet closes as "Return" does.
    void readyNewDay();
    // A knight is loaded, it is the new-day hour and he has a follower.
    static bool assignmentMode();

    explicit CharacterSheetMenu(ScreenContext context);

    std::string viewPage;
    // The record shown: the opponent's when the sheet was opened to view him, else the knight's.
    std::shared_ptr<CharacterObject> shownRecord;
    std::string className() const override { return std::string(MenuName::CHARACTER_SHEET_MENU); }

private:
    void addButton(const std::string& name, const std::string& caption, int style, double x, double y);
    void addSettingsButtons();

    bool endingGame_ = false;
    std::shared_ptr<Quad> backdrop_;
    std::vector<std::shared_ptr<DuzarButton>> buttons_;
};

}  // namespace gld
