#pragma once
#include <memory>
#include <string>

#include "game/contests/TournamentRounds.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class CharacterObject;

// The tournament map: the hub of a tournament, visited before every round. It shows the sixteen
// castles with the knight and the tournament's legend on the road between the last castle and this
// one. On the first visit it takes the fee in stars ("Enter (N stars)", after the tower of the last
// castle raises its banner and the entry panel lands), walks the knight along the road and shows
// the sheet with "To Battle!"; later visits show the sheet at once. The round, its opponent and
// the sheet's count come from TournamentRounds; the legend's round leaves at once for the reveal.
// The screen is outdoors; its pool is "tournamentMenu".
class TournamentMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "tournamentMenu";
    static constexpr double kTowerDelayMs = 2000;
    static constexpr double kPanelDelayMs = 1500;
    static constexpr double kAfterTowerMs = 1000;
    static constexpr int kTowerFrames = 19;
    static constexpr double kTowerFps = 10;
    static constexpr double kTowerScale = 0.36;
    static constexpr int kStepTicks = 60;
    static constexpr double kFigureScale = 0.16;
    static constexpr int kEntryHours = 12;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void setupRound();
    void doLastCastle();
    void stopLastCastle();
    void doPreTournament();
    void shakeScreen();
    void hidePreTournament();
    void killPreTournament();
    void addTournamentInfo();
    void beginFight();
    void leaveTournament();
    void moveHero();
    void scaleCharacters();

    // ---- What the screen keeps (scripts read these) ----
    int tournamentNumber = 1;
    Value tournamentObject;
    int fee = 0;  // this visit's copy of the fee (the fair maiden halves it)
    std::shared_ptr<Sprite> tournamentMap;
    std::shared_ptr<CharacterFigure> heroCharacter, villainCharacter;
    std::shared_ptr<CharacterObject> bossZuvuzeObject;
    int heroCurrentPathLoc = 0;
    bool heroMoving = false;
    std::shared_ptr<MovieClip> lastCastle;
    double lastCastleX = 0, lastCastleY = 0;
    std::shared_ptr<Image> preTournamentIntroImage;
    std::shared_ptr<DuzarButton> buttonJourneyOn, buttonBack;
    std::shared_ptr<Image> tournamentSheetImage;
    std::shared_ptr<DuzarButton> buttonReady;
    std::string nextEvent = "jousting";
    bool canEnterTournament = true;
    double mapScale = 1;
    double scrollSpeed = 0.01;
    double charScale = 0;
    // What the round decision made of this visit: "legend", "entry" or "ready".
    std::string visit;
    bool entered = false;  // the fee was taken on this visit

    std::string className() const override { return std::string(MenuName::TOURNAMENT_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void addFigures();
    void placeFigure(const std::shared_ptr<CharacterFigure>& figure, double x, double y);
    void clearFigures();
    TournamentRounds::Waypoint waypoint(int i) const;
    int maxZuvuzes() const;

    ListenerId frameListener_ = 0;
    bool sheetShown_ = false;
    double heroFacing_ = 1;
};

}  // namespace gld
