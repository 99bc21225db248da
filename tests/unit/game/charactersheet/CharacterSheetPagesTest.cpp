/*
 * Runs the real character sheet on a test stage and drives it with touches, page changes and a
 * loss of focus. The fixture builds a plain town, puts a knight into the global state and opens
 * the sheet from the town, so each test starts on the page it names. The tests then compare the
 * icons on screen with the knight's inventory, which must change only through a completed drop.
 * Others give the sheet damaged records, a damaged clip or no knight at all, and the last one
 * leaves for the title.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ScreenStandIn.h"
#include "game/charactersheet/CharacterSheetMenu.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/Sky.h"
#include "game/root/GamePortal.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Random.h"
#include "platform/loop/Loop.h"
#include "platform/render/Bitmap.h"
#include "platform/values/Json.h"
#include "support/GameStageTest.h"

namespace gld {
namespace {

// Takes the town's place under its class name, so the sheet has a screen to open from without the
// real town being drawn.
class PlainTown : public BaseMenu {
public:
    using BaseMenu::BaseMenu;
    void drawScreen() override { section = "townMenu"; }
    std::string className() const override { return "TownMenu"; }
};

// The real sheet over a plain town, a knight at seven o'clock, the game's clips (the Misc page's
// clip damaged by the fixtures) and a silent sound manager.
class CharacterSheetPagesTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("sheet", GLD_SHEET_FIXTURES, Clips::OverGameClips); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    void afterReset() override {
        tomeOfKnowledge::setupTome();
        tomeOfTime::reset();
        installCharacterSeams();
        // A fixed seed makes the random draws repeat from one test to the next.
        Random::seedAll(3);
    }
    void beforeStage() override {
        // The old sound manager is dropped before the silent device is set, so that no instance
        // from an earlier test carries on with its own device.
        SoundManager::resetInstance();
        device = std::make_shared<SilentAudioDevice>(32);
        SoundManager::useAudioDevice(device);
        // A plain town stands in for the real one while a test runs.
        town_.install("TownMenu", [](const ScreenContext& c) { return BaseMenu::make<PlainTown>(c); });
    }
    void afterStage() override {
        // Tweens advance with the test's loop, so runFor also moves animations on. The lambda
        // holds a plain pointer and does not own the stage, which must therefore outlive this
        // phase.
        Loop::main().setAnimationPhase([s = stage.get()](double dt) { s->juggler().advanceTime(dt); });
        runUntil(200);
        // The menu on screen at the start is remembered before the town is opened. It is then
        // removed by hand if it is no longer the newest, so that it does not stay on beneath the
        // town; the comparison keeps the town itself from being killed.
        auto splash = newest();
        portal->navMenuTo("TownMenu");
        runFor(20);
        if (splash && splash.get() != newest().get()) splash->killMe();
        runFor(20);
        town = newest();
        knight = CharacterObject::create(true, "Percival", 1, false);
        // The knight is made the global one before the clock moves, since addHours works on the
        // current knight.
        GlobalVars::myCharacterObject = knight;
        tomeOfTime::addHours(1);
    }
    // The fixture's own handles are given up first, so that they do not keep the town and the
    // knight alive after the stage.
    void beforeStageGoes() override {
        town.reset();
        knight.reset();
    }
    void afterCleared() override {
        town_.restore();
        // The sound manager goes before the fixture gives up its handle on the device.
        SoundManager::resetInstance();
        device.reset();
    }

    testsupport::ScreenStandIn town_;

    // The sheet opens on the page named by lastCharacterSheetMenuVisited, so that is set before
    // the town is asked to open it. The result is null if no such sheet is on the screen, which is
    // why callers check it first.
    std::shared_ptr<CharacterSheetMenu> open(const std::string& page) {
        GlobalVars::lastCharacterSheetMenuVisited = page;
        town->doCharSheet(nullptr);
        runFor(50);
        return std::dynamic_pointer_cast<CharacterSheetMenu>(portal->menuOnScreen("CharacterSheetMenu"));
    }
    // Item icons are named after their item number, so "1" finds the potion with itemNum 1. Null
    // means there is no child of that name, or that it is not a DuzarButton.
    std::shared_ptr<DuzarButton> icon(const CharacterSheetMenu& sheet, const std::string& name) const {
        return std::dynamic_pointer_cast<DuzarButton>(sheet.getChildByName(name));
    }
    static std::string json(const Value& v) { return toJson(v); }

    std::shared_ptr<BaseMenu> town;
    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<SilentAudioDevice> device;
};

// The Armour page's window shows the knight over the sheet's sky; below the sky's lower edge the
// board covers the window's column, so the screen beneath never shows through it (nor the
// figure's feet over what that screen draws there).
TEST_F(CharacterSheetPagesTest, TheArmourWindowShowsOnlyTheSky) {
    auto sheet = open(std::string(CharacterSheetMenu::kArmourPage));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->sky, nullptr);
    const double skyBottom = sheet->sky->getBounds(stage.get()).bottom();
    ASSERT_GT(skyBottom, 300);
    // The page's art is drawn alone into an empty picture, so its alpha tells what the board
    // itself covers, whatever else is on the stage.
    DrawnClip page = DrawnClip::make("EquipmentSheetImage");
    Bitmap picture(800, 600);
    page.draw(picture, Matrix(), ColorTransform(), true);
    // The top byte of a pixel is its alpha: 0 is see-through, 0xFF is solid.
    auto alphaAt = [&picture](int x, int y) { return picture.at(x, y) >> 24; };
    EXPECT_EQ(alphaAt(400, 300), 0u) << "the window is see-through where the knight stands";
    for (int y = static_cast<int>(skyBottom); y < 592; y += 4) {
        for (int x = 284; x <= 516; x += 8) {
            ASSERT_EQ(alphaAt(x, y), 0xFFu) << "the screen beneath shows at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(CharacterSheetPagesTest, ADragThatNeverEndsGoesHomeWhenTheFocusGoes) {
    knight->addInvItem("battle", 1, 3);
    auto sheet = open("battleInv");
    ASSERT_TRUE(sheet);
    auto potion = icon(*sheet, "1");
    ASSERT_TRUE(potion);
    const std::string before = json(knight->battleInventory);
    // The potion's home is (24, 298), the first backpack place, and the touch lands 40 to the
    // right of and 40 below that corner.
    touch(InputEvent::Kind::TouchBegan, 64, 338);
    step();
    touch(InputEvent::Kind::TouchMoved, 64, 250);
    step();
    EXPECT_TRUE(potion->dragging);
    EXPECT_DOUBLE_EQ(potion->y(), 250 - potion->height() / 2);
    // Losing the focus has to end the drag by itself, since the release may never arrive.
    Loop::main().dispatchFocus(false);
    step();
    EXPECT_FALSE(potion->dragging);
    EXPECT_DOUBLE_EQ(potion->x(), 24);
    EXPECT_DOUBLE_EQ(potion->y(), 298);
    // The release that comes afterwards moves nothing.
    touch(InputEvent::Kind::TouchEnded, 64, 220);
    runFor(600);
    EXPECT_EQ(json(knight->battleInventory), before);
    EXPECT_DOUBLE_EQ(potion->y(), 298);
}

TEST_F(CharacterSheetPagesTest, APageChangeDuringADragRebuildsTheIconsFromTheInventory) {
    knight->addInvItem("battle", 1, 3);
    auto sheet = open("battleInv");
    ASSERT_TRUE(sheet);
    touch(InputEvent::Kind::TouchBegan, 64, 338);
    step();
    touch(InputEvent::Kind::TouchMoved, 300, 400);
    step();
    // Changing to the page already shown still rebuilds the icons, and so drops the one under the
    // finger.
    sheet->changePage("battleInv");
    touch(InputEvent::Kind::TouchEnded, 64, 220);
    runFor(600);
    // The release came over slot 0. That slot must stay empty, because the drag ended with the
    // page change.
    EXPECT_TRUE(knight->battleInventory.at(0).isNullish());
    // The icon is looked up again, since the one dragged before belonged to the old page.
    auto potion = icon(*sheet, "1");
    ASSERT_TRUE(potion);
    EXPECT_FALSE(potion->dragging);
    EXPECT_DOUBLE_EQ(potion->x(), 24);
    EXPECT_DOUBLE_EQ(potion->y(), 298);
}

TEST_F(CharacterSheetPagesTest, ASaleTakesOnlyTheDraggedEntry) {
    // An old record holding the same potion in two slots.
    Value list = Value::array();
    for (int i = 0; i < 28; ++i) list.push(Value::null());
    // Index 5 is the first backpack slot, as 0 to 4 are the top bar. Both entries share an item
    // number, so a sale that searched by number could take the wrong one.
    list.setAt(5, tomeOfKnowledge::getBattleItemInfo(1, 2));
    list.setAt(6, tomeOfKnowledge::getBattleItemInfo(1, 4));
    knight->battleInventory = list;
    knight->gold = 0;
    auto sheet = open("battleInv");
    ASSERT_TRUE(sheet);
    touch(InputEvent::Kind::TouchBegan, 64, 338);
    step();
    touch(InputEvent::Kind::TouchMoved, 734, 561);
    step();
    touch(InputEvent::Kind::TouchEnded, 734, 561);
    runFor(100);
    // Two potions at 625 each make 1250. The knight starts with no gold, so the whole sum is the
    // price.
    EXPECT_EQ(knight->gold, 5 * 125 * 2);
    EXPECT_TRUE(knight->battleInventory.at(5).isNullish());
    EXPECT_EQ(knight->battleInventory.at(6).get("currentQty").toNumber(), 4);
}

TEST_F(CharacterSheetPagesTest, DamagedRecordsDrawEveryPageAndMoveNothing) {
    Value list = Value::array();
    list.push(Value("a potion"));
    Value unknown = Value::object();
    unknown.set("itemNum", Value(9999));
    unknown.set("currentQty", Value(-3));
    list.push(unknown);
    Value huge = tomeOfKnowledge::getBattleItemInfo(2, 0);
    huge.set("currentQty", Value(1e15));
    list.push(huge);
    // With the three entries above the list comes to 43, well past the 28 slots of the page.
    for (int i = 0; i < 40; ++i) list.push(Value(i));  // longer than its slots, and of the wrong type
    knight->battleInventory = list;
    knight->entourageInventory = Value("not a list");
    // Both counts lie outside the one to five slots that a page can open, one above and one below.
    knight->maxBattleEquippedSlots = 99;
    knight->maxEntourageEquippedSlots = 0;
    // He claims a horse but has no horse record, so a page that shows the horse must do without
    // one.
    knight->ownsHorse = true;
    knight->horseObject.reset();
    knight->nickname = "";
    // Taken before the sheet opens, so any tidying of the records while the pages are drawn would
    // show as a difference.
    const std::string battle = json(knight->battleInventory);
    auto sheet = open("Stats");
    ASSERT_TRUE(sheet);
    for (const char* page : {"equipmentInv", "battleInv", "entourageInv", "misc", "Settings", "Stats"}) {
        sheet->changePage(page);
        runFor(150);
        EXPECT_EQ(sheet->viewPage, page);
        EXPECT_TRUE(sheet->getChildByName("characterSheet")) << page;
    }
    // The loop ends on Stats, so the battle page has to be opened again before its icons can be
    // looked up.
    sheet->changePage("battleInv");
    // The two item entries in reach get icons; the rest is left alone.
    EXPECT_TRUE(icon(*sheet, "9999"));
    EXPECT_TRUE(icon(*sheet, "2"));
    EXPECT_EQ(json(knight->battleInventory), battle);
    EXPECT_EQ(knight->entourageInventory.toString(), "not a list");
    EXPECT_TRUE(knight->ownsHorse);
    EXPECT_FALSE(knight->horseObject);
}

TEST_F(CharacterSheetPagesTest, APageWhoseClipLacksItsTextsStillKeepsItsButtons) {
    auto sheet = open("misc");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->viewPage, "misc");
    // The damaged clip has no such text, so no entry is made for it. The buttons do not depend on
    // it, and the next page fills its texts as usual.
    EXPECT_EQ(sheet->texts().count("miscStatsText"), 0u);
    for (const char* b : {"settings", "misc", "entourageInv", "battleInv", "equipmentInv", "stats", "characterSheet"})
        EXPECT_TRUE(sheet->getChildByName(b)) << b;
    sheet->changePage("Stats");
    EXPECT_EQ(sheet->texts().at("healthText"), "35 / 35");
}

TEST_F(CharacterSheetPagesTest, WithTheKnightGoneAnyPageDrawsTheSettingsPicture) {
    auto sheet = open("Stats");
    ASSERT_TRUE(sheet);
    // Traces are captured from before the knight is taken away, so that a complaint from any of
    // the page changes is caught.
    captureTraces();
    GlobalVars::myCharacterObject.reset();
    for (const char* page : {"Stats", "misc", "battleInv", "Settings"}) {
        sheet->changePage(page);
        runFor(50);
        // The settings text is present whichever page was asked for, which shows that the Settings
        // picture was drawn in its place.
        EXPECT_EQ(sheet->texts().count("settingsText"), 1u) << page;
    }
    EXPECT_FALSE(traced("is asked for but not listed"));
    EXPECT_FALSE(traced("no page picture"));
}

TEST_F(CharacterSheetPagesTest, ExitToTitleStopsTheSoundsAndEndsTheGameOnce) {
    auto sheet = open("Settings");
    ASSERT_TRUE(sheet);
    auto sounds = GlobalVars::gameSounds;
    ASSERT_TRUE(sounds);
    // A sound is started and confirmed first; without it the later count of zero would prove
    // nothing.
    sounds->playSound("goldcoins");
    ASSERT_GT(device->soundingChannels(), 0);
    auto exit = sheet->getChildByName("buttonMainMenu");
    ASSERT_TRUE(exit);
    const Rectangle r = exit->getBounds(nullptr);
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(device->soundingChannels(), 0);
    EXPECT_FALSE(GlobalVars::myCharacterObject);
    EXPECT_FALSE(GlobalVars::gamePaused);
    // The button is gone right after the tap, so a second tap has nothing to hit while the game is
    // ending.
    EXPECT_FALSE(sheet->getChildByName("buttonMainMenu"));
    runFor(1500);
    EXPECT_EQ(GlobalVars::currentMenuName, "MainMenu");
    // The way to the title leads through EndGameMenu, which is still recorded as the last menu
    // once MainMenu is up.
    EXPECT_EQ(GlobalVars::lastMenuName, "EndGameMenu");
}

}  // namespace
}  // namespace gld
