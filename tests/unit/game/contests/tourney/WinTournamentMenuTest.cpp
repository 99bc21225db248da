#include "game/contests/WinTournamentMenu.h"

#include <gtest/gtest.h>

#include "game/battle/TournamentFinal.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/toolkit/DuzarButton.h"
#include "unit/game/contests/tourney/TourneyStageTest.h"

namespace gld {
namespace {

// The duel screen as the victory sees it: it stays on stage below and records the hand-back.
class DuelBelow : public BaseMenu, public TournamentFinal {
public:
    using BaseMenu::BaseMenu;
    void winTournamentDone() override {
        auto over = std::dynamic_pointer_cast<WinTournamentMenu>(GlobalVars::currentMenu);
        victoryStillUp = over && !over->tornDown();
        bossFightAtHandBack = GlobalVars::myCharacterObject->tournamentBossFight;
        inProgressAtHandBack = GlobalVars::myCharacterObject->tournamentInProgress;
        GlobalVars::myCharacterObject->tournamentBossFight = false;
        ++handBacks;
    }
    std::string className() const override { return "ArenaMenu"; }
    int handBacks = 0;
    bool victoryStillUp = false, bossFightAtHandBack = true, inProgressAtHandBack = true;
};

class WinTournamentMenuTest : public tourneytest::TourneyStageTest {
protected:
    void afterStage() override {
        // The title screen comes first in the game; the duel takes its place on stage.
        runFor(GamePortal::kSplashDelayMs + 20);
        const auto titles = portal->menusOnScreen;
        knight = CharacterObject::create(true);
        knight->currentTournament = 4;
        knight->tournamentInProgress = true;
        knight->readyForTournament = true;
        knight->tournamentBossFight = true;
        knight->currentHunger = 1;
        knight->currentFatigue = 2;
        GlobalVars::tournamentCostPaid = true;
        GlobalVars::villainCharacterObject = tomeOfZuvuzes::getZuvuze(4, CharacterObject::create(false, "", 1, true));
        duel = std::static_pointer_cast<DuelBelow>(BaseMenu::make<DuelBelow>(ScreenContext{}));
        stage->addChild(duel);
        portal->menusOnScreen.push_back(duel);
        for (const auto& m : titles) m->killMe();
        GlobalVars::arenaMenu = duel;
        portal->navMenuTo("WinTournamentMenu", "ArenaMenu");
        step(2);
        victory = std::dynamic_pointer_cast<WinTournamentMenu>(newest());
    }
    void beforeStageGoes() override {
        GlobalVars::arenaMenu.reset();
        if (duel) duel->killMe();
    }

    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<DuelBelow> duel;
    std::shared_ptr<WinTournamentMenu> victory;
};

TEST_F(WinTournamentMenuTest, ClosesTheTournamentWhenItOpens) {
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(GlobalVars::currentMenu, victory);
    EXPECT_FALSE(GlobalVars::tournamentCostPaid);
    EXPECT_FALSE(knight->readyForTournament);
    EXPECT_FALSE(knight->tournamentInProgress);
    EXPECT_DOUBLE_EQ(knight->currentHunger, knight->maxHunger);
    EXPECT_DOUBLE_EQ(knight->currentFatigue, knight->maxFatigue);
    EXPECT_FALSE(knight->wonGamePart1);
    EXPECT_EQ(victory->titleText, "Tournament IV complete!");
    EXPECT_EQ(victory->defeatedText, GlobalVars::villainCharacterObject->characterName + " defeated");
    EXPECT_EQ(victory->storyText, GlobalVars::villainCharacterObject->charAftermath);
    EXPECT_EQ(victory->texts().at("characterNameText"), "Tournament IV complete!");
    // The first dance is drawn on the first frame.
    EXPECT_GE(victory->danceDrawn, 1);
    EXPECT_LE(victory->danceDrawn, 3);
}

TEST_F(WinTournamentMenuTest, TheTitleLandsCentredOnTheStage) {
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(victory->bossBattlePanel, nullptr);
    // The panel's registration point is its centre: on the way and once landed its middle stands
    // on the stage's centre line.
    tweenTicks(20);
    Rectangle r = victory->bossBattlePanel->getBounds(stage.get());
    EXPECT_NEAR(r.x + r.width / 2, 400, 1);
    tweenTicks(60);
    r = victory->bossBattlePanel->getBounds(stage.get());
    EXPECT_NEAR(r.x + r.width / 2, 400, 1);
    EXPECT_DOUBLE_EQ(victory->bossBattlePanel->y(), 60);
}

TEST_F(WinTournamentMenuTest, VictoryHandsBackToTheDuelThenGoes) {
    ASSERT_NE(victory, nullptr);
    // Nothing to tap for the first 840 ticks.
    tweenTicks(830);
    EXPECT_EQ(victory->buttonReady, nullptr);
    tweenTicks(12);
    ASSERT_NE(victory->buttonReady, nullptr);
    tweenTicks(200);
    const auto b = victory->buttonReady;
    // Made as the exit button, then renamed: the tap reports the new name.
    EXPECT_EQ(b->button_name(), "exit");
    EXPECT_EQ(b->name(), "buttonReady");
    const Rectangle r = b->getBounds(stage.get());
    tapAt(r.x + r.width / 2, r.y + r.height / 2);

    EXPECT_EQ(duel->handBacks, 1);
    EXPECT_TRUE(duel->victoryStillUp);
    EXPECT_TRUE(duel->bossFightAtHandBack);
    EXPECT_FALSE(duel->inProgressAtHandBack);
    EXPECT_TRUE(victory->tornDown());
    // Its teardown marks the champion's round again, and the current screen is the duel's.
    EXPECT_TRUE(knight->tournamentBossFight);
    EXPECT_EQ(GlobalVars::currentMenu, duel);
    // With the duel still on stage the root opens nothing in the victory's place.
    step(30);
    ASSERT_EQ(portal->menusOnScreen.size(), 1u);
    EXPECT_EQ(portal->menusOnScreen[0], duel);
    EXPECT_EQ(duel->handBacks, 1);
}

TEST_F(WinTournamentMenuTest, TheSixteenthWinsTheCampaign) {
    victory->killMe();
    step(2);
    knight->currentTournament = 16;
    portal->navMenuTo("WinTournamentMenu", "ArenaMenu");
    step(2);
    auto last = std::dynamic_pointer_cast<WinTournamentMenu>(newest());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(knight->wonGamePart1);
    EXPECT_EQ(last->titleText, "Tournament XVI complete!");
}

}  // namespace
}  // namespace gld
