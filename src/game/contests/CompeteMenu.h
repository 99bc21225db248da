#pragma once
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class NobleDeedOverlay;

// The competition grounds behind the town's "Battle": the gate to every ordinary duel and to the
// tournaments. What it shows is decided once, from the knight's record, when it opens:
// - campaign won (the sixteenth tournament is won): the background, and a duel after 3,000 ms;
// - first duel (not invited, level 1): the duel at once;
// - locked (not invited, level 2 and up): the lock panel with the level of the next invitation,
//   a pro tip at levels 2 and 3, the noble-deed cards and a corner "Town";
// - invited: the banner, the invitation's music and tip, "My knight", "Duel", "Town", "Tourney".
// Every duel from here is a death match on foot and spends three game hours; "Town" spends one,
// "Tourney" none. The screen is outdoors; its pool "competeMenu" holds the cards too.
class CompeteMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "competeMenu";
    static constexpr double kCampaignWonDelayMs = 3000;
    static constexpr int kBattleHours = 3;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void addCompeteSheet();
    void beginNobleDeeds();
    void endNobleDeeds();
    void prepareForBattle();
    void gotoTournament();
    void addTournamentLock();
    void addTournamentBanner();

    std::shared_ptr<DuzarButton> buttonDuel, buttonExit, buttonTournament, buttonToBattle;
    std::shared_ptr<Image> competeSheetImage;
    std::shared_ptr<Image> tournamentLockImage;
    std::shared_ptr<MovieClip> tournamentBanner;
    std::shared_ptr<NobleDeedOverlay> nobleDeedOverlay;
    // The mode chosen on opening: "campaignWon", "firstDuel", "locked" or "invited".
    std::string mode;

    std::string className() const override { return std::string(MenuName::COMPETE_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void leaveForBattle();
    bool battleBegun_ = false;
};

}  // namespace gld
