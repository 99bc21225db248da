#include "MenuTestSupport.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render/TextureSource.h"
#include "game/characters/CharacterObject.h"
#include "game/toolkit/DrawnClip.h"
#include <algorithm>

namespace gld::menutest {
namespace {

using BaseMenuTest = MenuTest;

TEST_F(BaseMenuTest, ALeaveTearsDownAfter1100msAndASecondCallOnlyChangesTheDestination) {
    auto town = openOnly("TownMenu");
    ASSERT_TRUE(town);
    ASSERT_TRUE(town->go());
    bool lateTimer = false;
    town->timers.setTimeout(5000, [&] { lateTimer = true; });
    log().clear();
    const double t0 = now();
    town->navMenuTo("CastleMenu", "TownMenu");
    EXPECT_TRUE(town->leaving());
    EXPECT_FALSE(town->go());  // its buttons went at once
    EXPECT_FALSE(town->touchable());
    ASSERT_TRUE(town->gldmGreyLogo);
    auto logo = town->gldmGreyLogo;
    EXPECT_EQ(logo->parent(), town.get());
    EXPECT_EQ(logo->alpha(), 0);

    // The grey logo waits 0.2 s, then fades in linearly over 0.5 s.
    runUntil(t0 + 190);
    EXPECT_EQ(logo->alpha(), 0);
    runUntil(t0 + 300);
    town->navMenuTo("MainMenu", "Second");
    EXPECT_EQ(town->gldmGreyLogo, logo);  // no second logo
    runUntil(t0 + 450);
    EXPECT_NEAR(logo->alpha(), (now() - t0 - 200) / 500, 1.0 / 30);
    runUntil(t0 + 720);
    EXPECT_EQ(logo->alpha(), 1);

    runBefore(t0 + 1100);
    EXPECT_FALSE(town->tornDown());
    while (!town->tornDown() && now() < t0 + 2000) step();
    EXPECT_GE(town->removedAtMs, t0 + 1100);
    EXPECT_LT(town->removedAtMs, t0 + 1100 + 1000.0 / 60);
    // Torn down in order: logo and buttons gone before its assets, still listed and on stage then.
    EXPECT_EQ(log().front(), "removeAssets:TownMenu:attached:nologo:nobuttons");
    EXPECT_TRUE(portal->menusOnScreen.empty());
    EXPECT_EQ(town->parent(), nullptr);
    EXPECT_TRUE(town->isDisposed());

    runFor(50);
    EXPECT_EQ(countOf("construct:CastleMenu"), 0);
    EXPECT_EQ(countOf("construct:MainMenu"), 1);
    EXPECT_EQ(GlobalVars::currentMenuName, "MainMenu");
    EXPECT_EQ(GlobalVars::lastMenuName, "Second");
    ASSERT_EQ(portal->menusOnScreen.size(), 1u);
    EXPECT_EQ(GlobalVars::currentMenu, newest());

    runFor(5000);
    EXPECT_FALSE(lateTimer);  // its timers went with it
    town->killMe();           // a second teardown does nothing
    town->reactivateMenu();
    EXPECT_EQ(countOf("removeAssets:TownMenu"), 1);
}

// The last screen leaving without a successor (none named, or one no class has) reopens the
// current screen 10 ms after it has gone.
TEST_F(BaseMenuTest, TheLastScreenLeavingWithoutASuccessorReopensTheCurrentOne) {
    for (const std::string next : {"", "NoSuchMenu"}) {
        auto town = openOnly("TownMenu");
        log().clear();
        town->navMenuTo(next, "TownMenu");
        while (!town->tornDown()) step();
        const double gone = now();
        EXPECT_EQ(countOf("construct:"), 0);
        while (countOf("construct:") == 0 && now() < gone + 100) step();
        EXPECT_GE(now(), gone + 10);
        EXPECT_LT(now(), gone + 10 + 1000.0 / 60);
        EXPECT_EQ(countOf("construct:TownMenu"), 1) << next;
        ASSERT_TRUE(newest());
        EXPECT_NE(newest(), town);
    }
}

TEST_F(BaseMenuTest, TheCharacterSheetLiesOverTheCurrentScreenAndHandsControlBack) {
    auto town = openOnly("TownMenu");
    town->activateCharSheetButton();
    ASSERT_TRUE(town->buttonCharSheet);
    town->doCharSheet(nullptr);
    EXPECT_FALSE(town->go());
    EXPECT_FALSE(town->buttonCharSheet->visible());
    runFor(20);
    ASSERT_EQ(portal->menusOnScreen.size(), 2u);
    auto sheet = newestTest();
    EXPECT_EQ(sheet->className(), "CharacterSheetMenu");
    EXPECT_EQ(GlobalVars::currentMenu, town);  // the sheet never becomes current
    EXPECT_EQ(GlobalVars::currentMenuName, "CharacterSheetMenu");
    EXPECT_EQ(GlobalVars::lastMenuName, "TownMenu");
    // The particle layers stay beneath the sheet.
    EXPECT_GT(portal->getChildIndex(sheet.get()), childIndex("ArenaPDparticleLayer"));
    EXPECT_LT(portal->getChildIndex(town.get()), childIndex("TopPDparticleLayer"));

    // Closing: the sheet leaves with no successor and gives the screen beneath its buttons back.
    GlobalVars::gamePaused = true;
    sheet->navMenuTo("", "CharacterSheetMenu");
    GlobalVars::currentMenu->reactivateMenu();
    EXPECT_TRUE(town->go());
    EXPECT_TRUE(town->buttonCharSheet->visible());
    EXPECT_FALSE(GlobalVars::gamePaused);
    runFor(1200);
    ASSERT_EQ(portal->menusOnScreen.size(), 1u);
    EXPECT_EQ(newest(), town);
    EXPECT_EQ(GlobalVars::currentMenuName, "CharacterSheetMenu");  // until the next screen is made

    town->navMenuTo("MainMenu", "TownMenu");
    runFor(1200);
    EXPECT_EQ(GlobalVars::currentMenuName, "MainMenu");
    EXPECT_EQ(GlobalVars::currentMenu, newest());
}

TEST_F(BaseMenuTest, TapsReachTheScreenByTheButtonsCurrentName) {
    auto town = openOnly("TownMenu");
    auto go = town->go();
    ASSERT_TRUE(go);
    log().clear();
    tapAt(400, 300);
    EXPECT_EQ(log(), std::vector<std::string>{"tap:go"});
    // Locked for 100 ms after a click.
    tapAt(400, 300);
    EXPECT_EQ(log().size(), 1u);
    runFor(100);
    go->setName("renamed");
    tapAt(400, 300);
    EXPECT_EQ(log().back(), "tap:renamed");
    runFor(120);
    // A dimmed picture still clicks and reports; the screen's handler sees it dimmed.
    go->buttonMovieClip()->setAlpha(0.25);
    tapAt(400, 300);
    EXPECT_EQ(log().back(), "dimmed:renamed");
    runFor(120);
    // Pressed, slid off and released: nothing.
    const auto before = log().size();
    touch(InputEvent::Kind::TouchBegan, 400, 300);
    step();
    touch(InputEvent::Kind::TouchMoved, 700, 50);
    step();
    touch(InputEvent::Kind::TouchEnded, 700, 50);
    step();
    EXPECT_EQ(log().size(), before);
    EXPECT_EQ(go->buttonMovieClip()->currentFrame(), 0);
    // A screen that is leaving takes no taps.
    go->buttonMovieClip()->setAlpha(1);
    town->navMenuTo("MainMenu");
    tapAt(400, 300);
    EXPECT_EQ(log().size(), before);
}

TEST_F(BaseMenuTest, ADimmedMyKnightButtonOpensNoSheet) {
    auto town = openOnly("TownMenu");
    town->activateCharSheetButton();
    auto b = town->buttonCharSheet;
    EXPECT_EQ(b->name(), "buttonCharSheet");
    EXPECT_FALSE(b->sortable);
    // It fades in after half a second and is fully shown a quarter of a second later.
    runFor(480);
    EXPECT_EQ(b->alpha(), 0);
    runFor(280);
    EXPECT_EQ(b->alpha(), 1);
    b->setAlpha(0.5);
    tapAt(b->x(), b->y());
    runFor(50);
    EXPECT_EQ(portal->menusOnScreen.size(), 1u);
    runFor(120);
    b->setAlpha(1);
    tapAt(b->x(), b->y());
    runFor(50);
    EXPECT_EQ(portal->menusOnScreen.size(), 2u);
    EXPECT_EQ(GlobalVars::currentMenuName, "CharacterSheetMenu");
}

TEST_F(BaseMenuTest, EndingAGameFromTheSheetTearsDownTheScreenBeneathAndOpensTheTitle) {
    auto town = openOnly("TownMenu");
    CharacterObject::create(true, "Tester");
    town->doCharSheet(nullptr);
    runFor(20);
    auto sheet = newestTest();
    sheet->endGame(false);
    EXPECT_TRUE(town->tornDown());
    EXPECT_FALSE(GlobalVars::myCharacterObject);
    EXPECT_EQ(portal->menusOnScreen.size(), 1u);
    const double t0 = now();
    runBefore(t0 + 250);
    EXPECT_FALSE(sheet->leaving());
    step();
    EXPECT_TRUE(sheet->leaving());
    runFor(1150);
    EXPECT_EQ(GlobalVars::currentMenuName, "MainMenu");
    EXPECT_EQ(GlobalVars::lastMenuName, "EndGameMenu");
}

TEST_F(BaseMenuTest, TextBoxesAreNumberedFromNoughtAgainAfterTheyAreRemoved) {
    auto town = openOnly("TownMenu");
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            auto tf = town->addTextfield("t", 100, 50, i == 1 ? 18 : 50);
            ASSERT_TRUE(tf);
            EXPECT_EQ(tf->name(), "bmpFont" + std::to_string(i));
            town->addChild(tf);
        }
        EXPECT_FALSE(town->addTextfield("t", 0, 0, 20));
        town->removeTextfields();
        EXPECT_FALSE(town->getChildByName("bmpFont0"));
    }
    auto centred = town->addTextfield("t", 100, 50);
    EXPECT_EQ(centred->x(), 30);
}

TEST_F(BaseMenuTest, TheCircularRowFillsAlternatelyAroundTheCentre) {
    auto town = openOnly("TownMenu");
    town->deactivateButtons();
    struct Case {
        int buttons;
        std::vector<double> xs;
    };
    const Case cases[] = {{5, {180, 290, 400, 515, 625}}, {6, {125, 235, 345, 460, 570, 680}}};
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<DuzarButton>> row;
        for (int i = 0; i < c.buttons; ++i) {
            row.push_back(DuzarButton::create("go", "Go", nullptr));
            town->addChild(row.back());
        }
        auto hidden = DuzarButton::create("go", "Go", nullptr);
        hidden->setVisible(false);
        town->addChild(hidden);
        town->buttonPosX = 450;
        town->buttonPosY = 538;
        town->buttonXCounter = town->totalButtons = 0;
        town->alignCircleButtons();
        std::vector<double> xs;
        for (auto& b : row) xs.push_back(b->x());
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(row[0]->y(), GlobalVars::stageH + 100);
        runFor(520);
        EXPECT_EQ(row[0]->y(), 538);
        for (auto& b : row) b->removeFromParent(true);
        hidden->removeFromParent(true);
    }
}

// Screens made and torn down a thousand times leave no display object or texture behind.
TEST_F(BaseMenuTest, MemoryStaysFlatOverAThousandNavigations) {
    openOnly("TownMenu");
    auto cycle = [&] {
        newest()->navMenuTo(GlobalVars::currentMenuName == "TownMenu" ? "MainMenu" : "TownMenu");
        runFor(1150);
    };
    cycle();
    cycle();
    const auto objects = DisplayObject::liveCount();
    const auto textures = TextureSource::liveCount();
    const auto packs = TexturePack::registeredCount();
    for (int i = 0; i < 1000; ++i) cycle();
    EXPECT_EQ(portal->menusOnScreen.size(), 1u);
    EXPECT_EQ(DisplayObject::liveCount(), objects);
    EXPECT_EQ(TextureSource::liveCount(), textures);
    EXPECT_EQ(TexturePack::registeredCount(), packs);
}

// A window of another size: the stage's "resize" has the display root lay out every screen on stage
// anew (the sheet and the screen beneath it): backgrounds stretched and buttons pinned to the new
// edges, as opening them now would place them, while their timers run on. A screen that has gone
// hears nothing, and a pinned object that has gone is passed over.
TEST_F(BaseMenuTest, AWindowOfAnotherSizeLaysOutTheScreensOnStageAgain) {
    auto town = openOnly("TownMenu");
    ASSERT_TRUE(town);
    auto bg = std::make_shared<Quad>(800, 600);
    town->addChild(bg);
    town->scaleBackground(*bg);
    auto banner = std::make_shared<Quad>(400, 100);
    town->addChild(banner);
    town->scaleBackground(*banner, false);
    EXPECT_EQ(banner->height(), 210);
    town->activateCharSheetButton();
    auto gone = std::make_shared<Quad>(10, 10);
    town->pinToScreen(gone, [](DisplayObject& o, const Rectangle& v) { o.setX(v.left()); });
    gone.reset();
    // Pinned twice: the second placement is the one that stays.
    auto flag = std::make_shared<Quad>(10, 10);
    int firstRuns = 0;
    town->pinToScreen(flag, [&](DisplayObject&, const Rectangle&) { ++firstRuns; });
    town->pinToScreen(flag, [](DisplayObject& o, const Rectangle& v) { o.setY(v.bottom() - 20); });
    bool timerFired = false;
    const double t0 = now();
    town->timers.setTimeout(500, [&] { timerFired = true; });
    town->doCharSheet(nullptr);
    runFor(20);
    ASSERT_EQ(portal->menusOnScreen.size(), 2u);
    auto sheet = newestTest();
    auto sheetCorner = std::make_shared<Quad>(10, 10);
    sheet->addChild(sheetCorner);
    sheet->pinToScreen(sheetCorner, [](DisplayObject& o, const Rectangle& v) { o.setX(v.right() - 60); });
    EXPECT_EQ(sheetCorner->x(), 740);

    struct Case {
        double left, top, width, height;
    };
    // 1920 x 1080, a tall 600 x 900 and the stage's own size again.
    for (const Case c : {Case{-400.0 / 3, 0, 3200.0 / 3, 600}, Case{0, -150, 800, 900}, Case{0, 0, 800, 600}}) {
        SCOPED_TRACE(c.width);
        stage->setVisibleArea(c.left, c.top, c.width, c.height);
        EXPECT_DOUBLE_EQ(bg->x(), c.left - 1);
        EXPECT_DOUBLE_EQ(bg->y(), c.top - 1);
        EXPECT_DOUBLE_EQ(bg->width(), c.width * 1.05);
        EXPECT_DOUBLE_EQ(bg->height(), c.height * 1.05);
        EXPECT_DOUBLE_EQ(banner->width(), c.width * 1.05);
        EXPECT_DOUBLE_EQ(banner->height(), c.width * 1.05 / 4);  // its own proportions
        EXPECT_DOUBLE_EQ(town->buttonCharSheet->x(), c.left + c.width - 60);
        EXPECT_DOUBLE_EQ(town->buttonCharSheet->y(), c.top + 60);
        EXPECT_DOUBLE_EQ(flag->y(), c.top + c.height - 20);
        EXPECT_DOUBLE_EQ(sheetCorner->x(), c.left + c.width - 60);
    }
    EXPECT_EQ(firstRuns, 1);
    // The screen's timer was not restarted by the relayouts.
    runUntil(t0 + 500 + 1000.0 / 60);
    EXPECT_TRUE(timerFired);

    // A torn-down screen is not laid out again.
    sheet->killMe();
    stage->setVisibleArea(-100, 0, 1000, 600);
    EXPECT_DOUBLE_EQ(sheetCorner->x(), 740);
    EXPECT_DOUBLE_EQ(town->buttonCharSheet->x(), 840);
}

}  // namespace
}  // namespace gld::menutest

namespace gld::menutest {
namespace {

// Opacity never keeps a tap away; what the handlers make of it depends on which test they ask:
// isDimmed looks at the face and the button, isFaceDimmed at the face alone.
TEST_F(BaseMenuTest, TransparentButtonsTakeTapsAndTheTwoDimmingTestsTellFaceFromButton) {
    auto town = openOnly("TownMenu");
    town->deactivateButtons();
    struct Case {
        double faceAlpha, buttonAlpha;
        bool dimmed, faceDimmed;
    };
    const Case cases[] = {
        {1, 1, false, false},  {0.25, 1, true, true}, {0, 1, true, true},
        {1, 0.5, true, false}, {1, 0, true, false},  // a button fading in from 0 keeps its face opaque
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.faceAlpha) + "/" + std::to_string(c.buttonAlpha));
        int taps = 0;
        bool dimmed = false, faceDimmed = false;
        auto b = DuzarButton::create("go", "Go", [&](const Touch& t) {
            ++taps;
            dimmed = BaseMenu::isDimmed(t);
            faceDimmed = BaseMenu::isFaceDimmed(t);
        });
        b->setPosition(400, 300);
        town->addChild(b);
        b->buttonMovieClip()->setAlpha(c.faceAlpha);
        b->setAlpha(c.buttonAlpha);
        tapAt(400, 300);
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(dimmed, c.dimmed);
        EXPECT_EQ(faceDimmed, c.faceDimmed);
        // Hidden: transparent and untouchable, so no tap reaches it; shown again, it takes them.
        runFor(120);
        BaseMenu::hideButton(*b);
        EXPECT_EQ(b->alpha(), 0);
        tapAt(400, 300);
        EXPECT_EQ(taps, 1);
        BaseMenu::showButton(*b);
        tapAt(400, 300);
        EXPECT_EQ(taps, 2);
        b->removeFromParent(true);
        runFor(120);
    }
}

// The base screen's field table: nMenu and cMenu while leaving, and the texts the screen wrote
// into its clips and its text boxes, as texts.<child>.
TEST_F(BaseMenuTest, ScriptsReadWhereALeavingScreenGoesAndTheTextsItWrote) {
    auto town = openOnly("TownMenu");
    EXPECT_EQ(town->getField("nMenu")->toString(), "");
    DrawnClip clip = DrawnClip::make("buttonRound");
    town->writeText(clip, "txt", "Onward");
    town->writeText(clip, "noSuchText", "Lost");
    EXPECT_EQ(clip.child("txt").text(), "Onward");
    auto box = town->addTextfield("Welcome to town", 400, 50);
    town->addChild(box);
    const Value texts = *town->getField("texts");
    EXPECT_EQ(texts.get("txt").toString(), "Onward");
    EXPECT_EQ(texts.get(box->name()).toString(), "Welcome to town");
    EXPECT_TRUE(texts.get("noSuchText").isNullish());
    box->setText("Farewell");
    EXPECT_EQ(town->getField("texts")->get(box->name()).toString(), "Farewell");
    town->removeTextfields();
    EXPECT_TRUE(town->getField("texts")->get(box->name()).isNullish());

    town->navMenuTo("CastleMenu", "TownMenu");
    EXPECT_EQ(town->getField("nMenu")->toString(), "CastleMenu");
    EXPECT_EQ(town->getField("cMenu")->toString(), "TownMenu");
    EXPECT_TRUE(town->getField("leaving")->toBool());
    // Set from a script, nMenu changes the destination as a second navMenuTo does.
    EXPECT_TRUE(town->setField("nMenu", Value("MainMenu")));
    EXPECT_FALSE(town->setField("leaving", Value(false)));  // read-only
    runFor(1200);
    EXPECT_EQ(GlobalVars::currentMenuName, "MainMenu");
}

}  // namespace
}  // namespace gld::menutest
