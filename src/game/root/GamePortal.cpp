/*
 * Brings the game's services up under one display root and then moves the player from screen to
 * screen. create() hooks the frame and stage listeners and runs init(), which ends by setting the
 * timer that leads through gameReady to the first navigation. navMenuTo checks a name and
 * schedules it; continueNavMenuTo builds the screen and lists it in menusOnScreen, the list that
 * resizing, lookup and removal work from. What the screens share with the root, such as the
 * current menu name and the save service, is kept in GlobalVars, so the start-up order decides
 * what a later step can rely on.
 */
#include "game/root/GamePortal.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/root/ScreenClasses.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GameProfile.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/IOSDevices.h"
#include "game/core/Main.h"
#include "game/core/PhoneTypes.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/saves/amfPHP.h"
#include "game/quests/QuestDialogueMaker.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfNobleDeeds.h"
#include "game/tomes/tomeOfQuests.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/widgets/AchievementBox.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/storage/DataFolder.h"

namespace gld {

std::shared_ptr<GamePortal> GamePortal::create(Wiring wiring) {
    auto portal = std::make_shared<GamePortal>();
    // Stored before init(), because initPortal reads both the stage mapping and the data directory
    // from it.
    portal->wiring_ = std::move(wiring);
    // Listen for display frames first, then start.
    portal->addEventListener(
        Event::ENTER_FRAME,
        [weak = std::weak_ptr<GamePortal>(portal)](Event&) {
            // The portal holds this listener itself, so the capture is weak: a strong one would
            // form a cycle that keeps the root alive.
            if (auto self = weak.lock()) self->processCue();
        },
        portal);
    // Once on the stage, the root hears the window change size.
    portal->addEventListener(
        Event::ADDED_TO_STAGE,
        [weak = std::weak_ptr<GamePortal>(portal)](Event&) {
            if (auto self = weak.lock()) self->listenForResize();
        },
        portal);
    // Start-up runs here and not in the constructor because it calls self(), which needs the
    // shared owner that exists only once make_shared has returned.
    portal->init();
    return portal;
}

void GamePortal::listenForResize() {
    Stage* s = stage();
    // Being added to the same stage again must not subscribe twice, or each resize would lay
    // everything out twice.
    if (!s || resizeStage_ == s) return;
    resizeStage_ = s;
    s->addEventListener(
        Event::RESIZE,
        [weak = std::weak_ptr<GamePortal>(std::static_pointer_cast<GamePortal>(self()))](Event&) {
            if (auto portal = weak.lock()) portal->layOutAnew();
        },
        self());
}

void GamePortal::layOutAnew() {
    // The display metrics first: what the screens place below may read them.
    if (GlobalVars::ROOT) GlobalVars::ROOT->doStageGlobals();
    const Rectangle v = visibleScreen();
    if (appBackground) placeGameBG(*appBackground, v);
    if (whiteQuad) BaseMenu::placeCover(*whiteQuad, v, kCoverScale, kCoverMargin);
    // The character sheet and the screen beneath it alike; a screen torn down meanwhile does nothing.
    const std::vector<std::shared_ptr<BaseMenu>> screens = menusOnScreen;
    // The loop walks a copy, which also keeps the screens alive, so a relayout that changes
    // menusOnScreen cannot invalidate the iterator.
    for (const auto& m : screens) m->relayout();
}

GamePortal::GamePortal() : questDialogues_(std::make_shared<QuestDialogueMaker>()) {}

GamePortal::~GamePortal() = default;

void GamePortal::init() {
    // Set before initPortal, since the stage mapping and the centring of the background both read
    // it.
    GlobalVars::stageW = 800;
    initPortal();
}

void GamePortal::initPortal() {
    // Map the 800 × 600 logical stage onto the device stage's current size.
    if (wiring_.mapStageToScreen) wiring_.mapStageToScreen(GlobalVars::stageW, GlobalVars::stageH);
    // Every screen class is linked in and registered under its name.
    ScreenClasses::checkLinked();
    // The bitmap fonts and the skeleton factories.
    Assets::setupFonts();
    Assets::setupFactories();
    setName("gamePortal");
    // Published before the services and screens are made, so code reached from here on can find
    // the root through GlobalVars.
    GlobalVars::gamePortal = std::static_pointer_cast<GamePortal>(self());
    // The save service hangs under the root, so its events bubble up to the stage.
    if (!GlobalVars::amf) {
        // A service that already exists is kept and merely adopted as a child below; an empty
        // directory falls back to the standard folder.
        GlobalVars::amf =
            std::make_shared<amfPHP>(wiring_.dataDirectory.empty() ? DataFolder::standard() : wiring_.dataDirectory);
    }
    addChild(GlobalVars::amf);
    GlobalVars::amf->loadSettings();
    GlobalVars::amf->saveSettings();
    GlobalVars::googleAnalytics = std::make_shared<GoogleAnalytics>();
    GlobalVars::googleAnalytics->setupAnalytics();
    if (GlobalVars::gameProfile == GameProfile::IOS) {
        GlobalVars::gameCenterInterface = GameCenterInterface::createForProfile(GlobalVars::gameProfile);
    }
    menusOnScreen.clear();
    initSounds();
    loadTomes();
    // The next three calls depend on their order: addChild stacks upwards, so the background, then
    // the cover, then the particle layers gives the wanted depth.
    createGameBG();
    addWhiteQuad();
    initParticles();
    std::weak_ptr<GamePortal> weak = std::static_pointer_cast<GamePortal>(self());
    // The splash goes through navMenuTo like any other screen, so it is built after 100 ms plus
    // the 10 ms navigation delay, about 110 ms from here.
    timers_.setTimeout(kSplashDelayMs, [weak] {
        if (auto p = weak.lock()) p->gameReady();
    });
}

void GamePortal::initSounds() { SoundManager::initSounds(); }

void GamePortal::loadTomes() {
    tomeOfKnowledge::setupTome();
    tomeOfZuvuzes::setupTome();
    tomeOfTime::setupTome();
    tomeOfQuests::setupTome();
    tomeOfNobleDeeds::setupTome();
}

void GamePortal::initParticles() {
    TopPDparticleLayer = std::make_shared<PDParticleLayer>();
    TopPDparticleLayer->setName("TopPDparticleLayer");
    addChild(TopPDparticleLayer);
    // Added second, so the arena layer lies above the layer named "Top". continueNavMenuTo raises
    // the two in the same order to keep it that way.
    ArenaPDparticleLayer = std::make_shared<PDParticleLayer>();
    ArenaPDparticleLayer->setName("ArenaPDparticleLayer");
    addChild(ArenaPDparticleLayer);
    GlobalVars::TopPDparticleLayer = TopPDparticleLayer;
    GlobalVars::ArenaPDparticleLayer = ArenaPDparticleLayer;
    if (GlobalVars::gameProfile == GameProfile::IOS && PhoneTypes::getIOSDeviceType() == IOSDevices::IPAD_1) {
        GlobalVars::particlesOn = false;
    }
}

void GamePortal::gameReady() { navMenuTo(std::string(MenuName::SPLASH_SCREEN_MENU)); }

void GamePortal::processCue() {
    // Two ticks pass in each display frame, so a tween that needs 60 ticks is done after 30
    // frames. Dropping one call would halve the speed of them all.
    BTween::processCue();
    BTween::processCue();
}

void GamePortal::doGarbageCollection() {
    // continueNavMenuTo calls this before it builds the new screen; the delay puts the collection
    // request after that work.
    timers_.setTimeout(kGarbageCollectionMs, [] { Loop::main().requestGarbageCollection(); });
}

// Id 0 means no request. The timer owner is asked as well, so an id whose timer is no longer
// waiting does not count.
bool GamePortal::navigationPending() const { return navTimeDelay != 0 && timers_.pending(navTimeDelay); }

DisplayObject* GamePortal::topParticleLayer() { return TopPDparticleLayer.get(); }

ScreenContext GamePortal::screenContext() {
    ScreenContext c;
    c.root = std::static_pointer_cast<GamePortal>(self());
    // The context's stage stays unset while the root is not on a stage.
    if (Stage* s = stage()) c.stage = std::static_pointer_cast<Stage>(s->self());
    c.sounds = GlobalVars::gameSounds;
    c.saves = GlobalVars::amf;
    c.questDialogues = questDialogues_;
    return c;
}

std::shared_ptr<BaseMenu> GamePortal::menuOnScreen(std::string_view className) const {
    // New screens are pushed at the back, so walking backwards meets the newest first: with
    // classes A, B, A it returns the third entry, not the first.
    for (auto it = menusOnScreen.rbegin(); it != menusOnScreen.rend(); ++it) {
        if (*it && (*it)->className() == className) return *it;
    }
    return nullptr;
}

// ---- Navigation ----

void GamePortal::navMenuTo(const std::string& newMenu, const std::string& lastMenu) {
    // Refused before anything happens (nothing scheduled, no name written, a pending request
    // stands): carried out, a name without a screen class would leave the game between screens.
    if (!MenuName::isRegistered(newMenu)) {
        Trace::line("navigation to \"" + newMenu + "\" refused: no screen class has that name");
        return;
    }
    // The delay starts afresh with each accepted request: one made at 0 ms and another at 4 ms
    // lead to a single navigation, to the second screen, at 14 ms.
    if (navTimeDelay != 0) timers_.cancel(navTimeDelay);
    std::weak_ptr<GamePortal> weak = std::static_pointer_cast<GamePortal>(self());
    navTimeDelay = timers_.setTimeout(kNavDelayMs, [weak, newMenu, lastMenu] {
        if (auto p = weak.lock()) {
            // Cleared before navigating, because building a screen may itself call navMenuTo.
            // Clearing it afterwards would wipe the new request's id, and that request could then
            // be neither cancelled nor seen as pending.
            p->navTimeDelay = 0;
            p->continueNavMenuTo(newMenu, lastMenu);
        }
    });
}

void GamePortal::continueNavMenuTo(const std::string& newMenu, const std::string& lastMenu) {
    if (TopPDparticleLayer) TopPDparticleLayer->killParticles();
    doGarbageCollection();
    // An empty lastMenu leaves the earlier name standing, as when removeFromMenusOnScreen asks for
    // the current screen again.
    if (!lastMenu.empty()) GlobalVars::lastMenuName = lastMenu;
    GlobalVars::currentMenuName = newMenu;
    std::shared_ptr<BaseMenu> screen = MenuName::create(newMenu, screenContext());
    if (!screen) return;
    screen->setName(newMenu);
    // The screen joins the display tree before setUp runs, so set-up can already reach the stage.
    // With no stage, set-up is skipped here and the screen is still listed.
    addChild(screen);
    // A screen whose set-up failed stays where it is, but the rest of the step is skipped for it.
    if (stage() && !screen->setUp()) {
        Trace::line("screen " + newMenu + " did not set up");
        return;
    }
    if (GlobalVars::currentMenuName != MenuName::CHARACTER_SHEET_MENU) {
        // Adding a child again moves it to the top, which lifts both layers over the screen just
        // added.
        if (TopPDparticleLayer) addChild(TopPDparticleLayer);
        if (ArenaPDparticleLayer) addChild(ArenaPDparticleLayer);
    }
    // Listed only after set-up succeeded, so menuOnScreen and layOutAnew do not meet a screen
    // whose setUp returned false.
    menusOnScreen.push_back(screen);
    if (GlobalVars::googleAnalytics)
        GlobalVars::googleAnalytics->trackEvent(GoogleAnalytics::PAGE_VIEW, GlobalVars::currentMenuName);
}

void GamePortal::removeFromMenusOnScreen(BaseMenu& screen) {
    auto it = std::find_if(menusOnScreen.begin(), menusOnScreen.end(),
                           [&](const std::shared_ptr<BaseMenu>& m) { return m.get() == &screen; });
    // A screen that is not listed, for instance because its set-up failed, must not set off the
    // navigation below.
    if (it == menusOnScreen.end()) return;
    // The list may hold the last reference to the screen, so the parameter is not touched after
    // this.
    menusOnScreen.erase(it);
    // The game is not left without a screen: removing the last one asks for the current menu
    // again. That request replaces a pending one, so a successor should be listed before its
    // predecessor leaves.
    if (menusOnScreen.empty()) navMenuTo(GlobalVars::currentMenuName);
}

void GamePortal::deleteAllMenus() {
    // Besides having nothing to do, an empty list would make end() - 1 below undefined.
    if (menusOnScreen.empty()) return;
    // Spares the newest screen despite the method's name: of A, B, C it kills A and B. The copy is
    // needed because a killed screen may take itself off menusOnScreen during the loop.
    const std::vector<std::shared_ptr<BaseMenu>> older(menusOnScreen.begin(), menusOnScreen.end() - 1);
    for (const auto& m : older) m->killMe();
}

// ---- Achievements ----

void GamePortal::doAchievement(const Value& entry) {
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("achievement without a knight: ignored");
        return;
    }
    const std::int64_t id = entry.at(0).toInt();
    // Entries with an id of 0 or less are not recorded, so they can be awarded repeatedly; a
    // positive id returns below, before any toast or count, if the knight already has it.
    if (id > 0) {
        // A damaged record starts its list afresh rather than award the same achievement again and again.
        const Value& earned = snippets::ensureList(knight->achievementsEarnt, "achievementsEarnt");
        for (std::size_t i = 0; i < earned.length(); ++i) {
            if (earned.at(i).toInt() == id) return;
        }
        knight->achievementsEarnt.push(Value(id));
    }
    std::weak_ptr<GamePortal> weak = std::static_pointer_cast<GamePortal>(self());
    // The box gets the count before it is raised: 0 for the first toast, 1 for a second shown
    // beside it.
    achievementBox = AchievementBox::create(entry, totalAchievementsOnScreen, [weak] {
        if (auto p = weak.lock()) p->killAchievement();
    });
    addChild(achievementBox);
    ++totalAchievementsOnScreen;
    if (auto m = GlobalVars::currentMenu) m->achievementWasEarnedHere = true;
    ++knight->totalAchievementsEarnt;
    // The milestones are achievements too and count themselves. The tenth award raises the total
    // to 10, the nested call shows its own toast and raises it to 11, and the recursion ends
    // because 11 matches no case.
    switch (knight->totalAchievementsEarnt) {
        case 10: doAchievement(Achievements::TOTAL_ACHIEVEMENTS_10); break;
        case 50: doAchievement(Achievements::TOTAL_ACHIEVEMENTS_50); break;
        case 100: doAchievement(Achievements::TOTAL_ACHIEVEMENTS_100); break;
        default: break;
    }
}

void GamePortal::killAchievement() {
    // The floor at 0 keeps a surplus callback from giving the next box a negative count.
    if (totalAchievementsOnScreen > 0) --totalAchievementsOnScreen;
}

// ---- Background and cover ----

Rectangle GamePortal::visibleScreen() const {
    if (GlobalVars::ROOT) {
        const ShellDisplay::Rect r = GlobalVars::ROOT->display().visibleScreen();
        // An empty rectangle from the shell, or from the stage below, is passed over; the last
        // resort is the whole logical stage, so placement has an area to work with.
        if (r.width > 0 && r.height > 0) return Rectangle{r.x, r.y, r.width, r.height};
    }
    if (const Stage* s = stage()) {
        if (s->visibleWidth() > 0 && s->visibleHeight() > 0) return s->visibleArea();
    }
    return Rectangle{0, 0, Stage::kWidth, Stage::kHeight};
}

void GamePortal::createGameBG() {
    // Makes a repeated call replace the background. It also leaves appBackground null if the
    // drawing below throws, and the game then runs on without one.
    killGameBG();
    try {
        DrawnClip clip = DrawnClip::make("LaunchBackgroundImage");
        appBackground = Assets::convertToImage(clip, "backgroundsAtlas", "launchBackground");
    } catch (const std::exception& e) {
        Trace::line(std::string("launch background not drawn: ") + e.what());
        return;
    }
    placeGameBG(*appBackground, visibleScreen());
    appBackground->setName("appBackground");
    // Index 0 puts it beneath everything, even when it is created again while screens are up.
    addChildAt(appBackground, 0);
}

void GamePortal::placeGameBG(Image& bg, const Rectangle& v) {
    // Back to natural size first, as layOutAnew calls this repeatedly and would otherwise measure
    // the last result. For a 1600 × 1200 picture on an 800 × 600 screen the width becomes 840 and
    // the height 1200 * 840 / 1600 = 630, placed at -20, -15.
    bg.setScale(1);
    const double w = bg.width();
    const double h = bg.height();
    const double newW = v.width * 1.05;
    bg.setWidth(newW);
    if (w > 0) bg.setHeight(h * newW / w);
    // Centred on the logical stage, each offset halved and cut to a whole unit.
    bg.setX(std::trunc((GlobalVars::stageW - bg.width()) / 2));
    bg.setY(std::trunc((GlobalVars::stageH - bg.height()) / 2));
}

void GamePortal::killGameBG() {
    if (!appBackground) return;
    appBackground->removeFromParent(true);
    appBackground.reset();
}

void GamePortal::addWhiteQuad() {
    // One unit square, so its size comes entirely from placeCover.
    whiteQuad = std::make_shared<Quad>(1, 1, 0xffffff);
    BaseMenu::placeCover(*whiteQuad, visibleScreen(), kCoverScale, kCoverMargin);
    whiteQuad->setName("whiteQuad");
    addChild(whiteQuad);
}

void GamePortal::killWhiteQuad() {
    if (!whiteQuad) return;
    whiteQuad->removeFromParent(true);
    // Scripts read whiteQuadShown from this pointer, so it has to be cleared along with the
    // removal.
    whiteQuad.reset();
}

// ---- Fields for scripts ----

std::vector<std::string> GamePortal::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    // Each name added here needs its own branch in getField; a name without one falls through to
    // Sprite.
    names.insert(names.end(), {"whiteQuadShown", "splashBitmapShown", "menusOnScreen", "totalAchievementsOnScreen"});
    return names;
}

std::optional<Value> GamePortal::getField(std::string_view name) const {
    if (name == "whiteQuadShown") return Value(whiteQuad != nullptr);
    if (name == "totalAchievementsOnScreen") return Value(totalAchievementsOnScreen);
    if (name == "splashBitmapShown") return Value(GlobalVars::ROOT && GlobalVars::ROOT->splashShown());
    if (name == "menusOnScreen") {
        Value list = Value::array();
        for (const auto& m : menusOnScreen) list.push(Value(m->className()));
        return list;
    }
    return Sprite::getField(name);
}

// ---- Sound switches ----

void GamePortal::toggleMusic() {
    GlobalVars::musicOn = !GlobalVars::musicOn;
    // Switching music off calls stopAllSounds, so it is not limited to music; switching it on
    // starts no track here.
    if (!GlobalVars::musicOn) {
        if (auto s = GlobalVars::gameSounds) s->stopAllSounds();
    }
}

void GamePortal::toggleSound() {
    if (GlobalVars::soundOn) {
        GlobalVars::soundOn = false;
    } else {
        GlobalVars::soundOn = true;
        // Turning sound on turns music on as well, even if the player had switched music off
        // before; turning sound off leaves musicOn as it was.
        GlobalVars::musicOn = true;
    }
    if (auto s = GlobalVars::gameSounds) {
        s->muteAll(!GlobalVars::soundOn);
        s->setGlobalVolume(GlobalVars::soundOn ? 0.5 : 0);
    }
}

}  // namespace gld
