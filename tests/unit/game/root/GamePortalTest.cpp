#include "../menu/MenuTestSupport.h"

#include "game/characters/CharacterObject.h"
#include "game/root/CharacterEventsToScreens.h"
#include "game/root/ScreenClasses.h"
#include "game/menu/MenuRoot.h"
#include "game/toolkit/OverlayWidget.h"
#include "platform/base/Random.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/core/GoogleAnalytics.h"
#include "game/tomes/Achievements.h"

namespace gld::menutest {
namespace {

using GamePortalTest = MenuTest;

TEST_F(GamePortalTest, StartUpLaysTheStageAndOpensTheSplashScreen110msLater) {
    EXPECT_EQ(GlobalVars::gamePortal, portal);
    EXPECT_EQ(GlobalVars::stageW, 800);
    EXPECT_EQ(GlobalVars::amf->parent(), portal.get());
    EXPECT_EQ(ScreenClasses::checkLinked(), ScreenClasses::kCount);
    // From the bottom: the launch background, the white cover, the two particle layers.
    const int bg = childIndex("appBackground"), white = childIndex("whiteQuad");
    const int top = childIndex("TopPDparticleLayer"), arena = childIndex("ArenaPDparticleLayer");
    EXPECT_EQ(bg, 0);
    EXPECT_LT(bg, white);
    EXPECT_LT(white, top);
    EXPECT_LT(top, arena);
    EXPECT_EQ(arena, portal->numChildren() - 1);

    runBefore(110);
    EXPECT_TRUE(portal->menusOnScreen.empty());
    EXPECT_TRUE(GlobalVars::currentMenuName.empty());
    while (portal->menusOnScreen.empty() && now() < 1000) step();
    EXPECT_GE(now(), 110);
    EXPECT_LT(now(), 110 + 1000.0 / 60);
    auto splash = newest();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->className(), "SplashScreenMenu");
    EXPECT_EQ(splash->name(), "SplashScreenMenu");
    EXPECT_EQ(GlobalVars::currentMenuName, "SplashScreenMenu");
    EXPECT_EQ(GlobalVars::currentMenu, splash);
    EXPECT_TRUE(splash->setUp());
    // The splash took the white cover away when it drew, and lies beneath the particle layers.
    EXPECT_EQ(childIndex("whiteQuad"), -1);
    EXPECT_LT(childIndex("SplashScreenMenu"), childIndex("TopPDparticleLayer"));
    // The splash reports "FirstLoaded" as it draws, before the root's view of the screen.
    EXPECT_EQ(GlobalVars::googleAnalytics->screenViews(),
              (std::vector<std::string>{"FirstLoaded", "SplashScreenMenu"}));
    // It stays through its credits.
    runFor(5000);
    EXPECT_EQ(newest(), splash);
}

// Requests made in one tick (less than 10 ms apart): the newest one is carried out.
TEST_F(GamePortalTest, TheNewestRequestWinsAndOnlyItsLastNameIsRecorded) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> requests;
        std::string opened;
        std::string lastMenuName;
    };
    const Case cases[] = {
        {{{"TownMenu", "A"}, {"MainMenu", "B"}}, "MainMenu", "B"},
        {{{"TownMenu", "A"}, {"MainMenu", ""}}, "MainMenu", "Before"},
        {{{"TownMenu", "A"}}, "TownMenu", "A"},
        // A name no screen class has is refused and the pending request stands.
        {{{"TownMenu", "A"}, {"NoSuchMenu", "B"}}, "TownMenu", "A"},
        {{{"NoSuchMenu", "B"}}, "", "Before"},
    };
    runUntil(200);
    for (const Case& c : cases) {
        log().clear();
        GlobalVars::lastMenuName = "Before";
        const std::string nameBefore = GlobalVars::currentMenuName;
        for (const auto& [next, last] : c.requests) portal->navMenuTo(next, last);
        // Nothing changes until the request is carried out.
        EXPECT_EQ(GlobalVars::lastMenuName, "Before");
        EXPECT_EQ(GlobalVars::currentMenuName, nameBefore);
        runFor(50);
        EXPECT_EQ(countOf("construct:"), c.opened.empty() ? 0 : 1) << c.opened;
        if (!c.opened.empty()) {
            EXPECT_EQ(log().front(), "construct:" + c.opened);
            EXPECT_EQ(GlobalVars::currentMenuName, c.opened);
        } else {
            EXPECT_EQ(GlobalVars::currentMenuName, nameBefore);
        }
        EXPECT_EQ(GlobalVars::lastMenuName, c.lastMenuName) << c.opened;
    }
}

TEST_F(GamePortalTest, EveryCarriedOutRequestClearsTheTopLayerAndAsksForACollection200msLater) {
    runUntil(500);  // the splash screen's collection is done
    // An endless system stands on the top layer until the request clears it.
    ASSERT_TRUE(portal->TopPDparticleLayer->addParticle(1, 100, 100, PEXParticles::CONFETTI));
    const auto gcBefore = Loop::main().gcRequests();
    portal->navMenuTo("TownMenu");
    EXPECT_TRUE(portal->TopPDparticleLayer->particle());
    runFor(20);
    EXPECT_FALSE(portal->TopPDparticleLayer->particle());
    runFor(150);
    EXPECT_EQ(Loop::main().gcRequests(), gcBefore);
    runFor(60);
    EXPECT_EQ(Loop::main().gcRequests(), gcBefore + 1);
}

TEST_F(GamePortalTest, DeleteAllMenusTearsDownAllButTheNewest) {
    auto town = openOnly("TownMenu");
    portal->navMenuTo("CastleMenu");
    runFor(20);
    portal->navMenuTo("MainMenu");
    runFor(20);
    ASSERT_EQ(portal->menusOnScreen.size(), 3u);
    auto newestBefore = newest();
    portal->deleteAllMenus();
    ASSERT_EQ(portal->menusOnScreen.size(), 1u);
    EXPECT_EQ(newest(), newestBefore);
    EXPECT_TRUE(town->tornDown());
    EXPECT_EQ(countOf("removeAssets:TownMenu"), 1);
    EXPECT_EQ(countOf("removeAssets:CastleMenu"), 1);
}

// The 10th, 50th and 100th achievement award one of their own, which counts too.
TEST_F(GamePortalTest, AchievementsAreCountedOnceAndMilestonesAwardTheirOwn) {
    struct Case {
        int totalBefore;
        bool alreadyEarned;
        int toasts;
        int totalAfter;
        int milestoneId;  // 0: none
    };
    const Case cases[] = {
        {0, false, 1, 1, 0},
        {9, false, 2, 11, Achievements::TOTAL_ACHIEVEMENTS_10.id()},
        {49, false, 2, 51, Achievements::TOTAL_ACHIEVEMENTS_50.id()},
        {99, false, 2, 101, Achievements::TOTAL_ACHIEVEMENTS_100.id()},
        {10, false, 1, 11, 0},
        {9, true, 0, 9, 0},
    };
    auto town = openOnly("TownMenu");
    const Achievements::Entry award = Achievements::CATCH_10_FISH;
    for (const Case& c : cases) {
        auto knight = CharacterObject::create(true, "Tester");
        knight->totalAchievementsEarnt = c.totalBefore;
        if (c.alreadyEarned) knight->achievementsEarnt.push(Value(award.id()));
        town->achievementWasEarnedHere = false;
        const int toastsBefore = portal->totalAchievementsOnScreen;
        int children = 0;
        for (const auto& ch : portal->children()) children += ch->name() == "AchievementBox";

        town->doAchievement(award);

        int childrenAfter = 0;
        for (const auto& ch : portal->children()) childrenAfter += ch->name() == "AchievementBox";
        EXPECT_EQ(childrenAfter - children, c.toasts) << c.totalBefore;
        EXPECT_EQ(portal->totalAchievementsOnScreen - toastsBefore, c.toasts);
        EXPECT_EQ(knight->totalAchievementsEarnt, c.totalAfter);
        EXPECT_EQ(town->achievementWasEarnedHere, c.toasts > 0);
        bool hasMilestone = false;
        for (std::size_t i = 0; i < knight->achievementsEarnt.length(); ++i)
            hasMilestone = hasMilestone || knight->achievementsEarnt.at(i).toInt() == c.milestoneId;
        if (c.milestoneId != 0) {
            EXPECT_TRUE(hasMilestone) << c.totalBefore;
        }
        EXPECT_EQ(knight->achievementsEarnt.length(), c.alreadyEarned ? 1u : static_cast<std::size_t>(c.toasts));
    }
    // A damaged record whose list is not a list starts it afresh, so the achievement is earned once.
    {
        auto knight = CharacterObject::create(true, "Tester");
        knight->achievementsEarnt = Value::null();
        const int before = portal->totalAchievementsOnScreen;
        town->doAchievement(award);
        town->doAchievement(award);
        EXPECT_EQ(portal->totalAchievementsOnScreen - before, 1);
        ASSERT_EQ(knight->achievementsEarnt.length(), 1u);
        EXPECT_EQ(knight->achievementsEarnt.at(0).toInt(), award.id());
    }
    // A toast that closes takes its place back, never below none.
    portal->totalAchievementsOnScreen = 1;
    portal->killAchievement();
    portal->killAchievement();
    EXPECT_EQ(portal->totalAchievementsOnScreen, 0);
}

TEST_F(GamePortalTest, AKnightsEarningsReachTheCurrentScreenAndFloatOnTheTopLayer) {
    auto events = std::make_shared<CharacterEventsToScreens>();
    CharacterObject::setEvents(events);
    auto town = openOnly("TownMenu");
    auto knight = CharacterObject::create(true, "Tester");
    knight->totalGoldEarnt = 9000;
    town->achievementWasEarnedHere = false;

    knight->addGold(1000);

    EXPECT_TRUE(town->achievementWasEarnedHere);
    ASSERT_EQ(knight->achievementsEarnt.length(), 1u);
    EXPECT_EQ(knight->achievementsEarnt.at(0).toInt(), Achievements::EARN_10000_GOLD.id());
    auto* layer = portal->topParticleLayer();
    ASSERT_TRUE(layer && layer->asContainer());
    int floating = 0;
    for (const auto& c : layer->asContainer()->children()) floating += c->name() == "MiniText";
    EXPECT_EQ(floating, 1);

    // Without a current screen an achievement goes nowhere; the amount still floats.
    GlobalVars::currentMenu.reset();
    knight->addGold(-10'000);
    floating = 0;
    for (const auto& c : layer->asContainer()->children()) floating += c->name() == "MiniText";
    EXPECT_EQ(floating, 2);
    CharacterObject::setEvents({});
}

TEST_F(GamePortalTest, SoundAndMusicSwitches) {
    struct Case {
        bool soundOn, musicOn;
        bool toggleSound;  // else music
        bool soundAfter, musicAfter;
    };
    const Case cases[] = {
        {true, true, true, false, true},  {false, false, true, true, true}, {false, true, true, true, true},
        {true, true, false, true, false}, {true, false, false, true, true},
    };
    for (const Case& c : cases) {
        GlobalVars::soundOn = c.soundOn;
        GlobalVars::musicOn = c.musicOn;
        if (c.toggleSound) portal->toggleSound();
        else portal->toggleMusic();
        EXPECT_EQ(GlobalVars::soundOn, c.soundAfter);
        EXPECT_EQ(GlobalVars::musicOn, c.musicAfter);
    }
}

}  // namespace
}  // namespace gld::menutest

namespace gld::menutest {
namespace {

// Every screen the root creates is handed the root, the stage, the saves, the sounds, the clock,
// chance and the quest dialogues.
TEST_F(GamePortalTest, EveryScreenIsHandedItsContext) {
    auto town = openOnly("TownMenu");
    const ScreenContext& c = town->context();
    EXPECT_EQ(c.root.lock().get(), static_cast<MenuRoot*>(portal.get()));
    EXPECT_EQ(town->root().get(), static_cast<MenuRoot*>(portal.get()));
    EXPECT_EQ(c.stage.lock(), stage);
    EXPECT_EQ(c.saves.lock(), GlobalVars::amf);
    EXPECT_EQ(c.sounds.lock(), GlobalVars::gameSounds);
    EXPECT_EQ(c.clock, &Loop::main());
    EXPECT_EQ(c.chance, &Random::rules());
    // The quest dialogues stand in until the quests are built: an empty dialogue, never answered.
    town->doDialogue(3);
    ASSERT_TRUE(town->dialogueBox);
    EXPECT_EQ(town->dialogueBox->name(), "DialogueBox");
    EXPECT_EQ(town->dialogueBox->parent(), portal.get());
    EXPECT_FALSE(town->go());
    auto dialogue = town->dialogueBox;
    town->killMe();
    EXPECT_TRUE(dialogue->closed());
    EXPECT_EQ(dialogue->parent(), nullptr);
}

// menuOnScreen finds the newest screen of a class on the stage, current or not.
TEST_F(GamePortalTest, MenuOnScreenFindsTheNewestScreenOfAClass) {
    auto town = openOnly("TownMenu");
    portal->navMenuTo("CastleMenu");
    runFor(20);
    auto castle = newest();
    portal->navMenuTo("TownMenu");
    runFor(20);
    auto secondTown = newest();
    town->doCharSheet(nullptr);
    runFor(20);
    ASSERT_EQ(portal->menusOnScreen.size(), 4u);
    EXPECT_EQ(portal->menuOnScreen("TownMenu"), secondTown);
    EXPECT_EQ(portal->menuOnScreen("CastleMenu"), castle);
    EXPECT_EQ(portal->menuOnScreen("CharacterSheetMenu"), newest());
    EXPECT_NE(GlobalVars::currentMenu, newest());
    EXPECT_EQ(portal->menuOnScreen("MainMenu"), nullptr);
    secondTown->killMe();
    EXPECT_EQ(portal->menuOnScreen("TownMenu"), town);
}

}  // namespace
}  // namespace gld::menutest
