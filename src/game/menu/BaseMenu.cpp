#include "game/menu/BaseMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/menu/MenuName.h"
#include "game/menu/MenuRoot.h"
#include "game/menu/MenuWidgets.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace gld {
namespace {

// The visible screen in stage units; the whole logical stage while the screen is off the stage.
Rectangle visibleScreenOf(const DisplayObject& o) {
    if (const Stage* s = o.stage()) {
        if (s->visibleWidth() > 0 && s->visibleHeight() > 0) return s->visibleArea();
    }
    return Rectangle{0, 0, Stage::kWidth, Stage::kHeight};
}

std::string lowerFirst(std::string s) {
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

}  // namespace

BaseMenu::BaseMenu() = default;

Rectangle BaseMenu::visibleScreen() const { return visibleScreenOf(*this); }

BaseMenu::~BaseMenu() = default;

std::weak_ptr<BaseMenu> BaseMenu::weakSelf() { return std::static_pointer_cast<BaseMenu>(self()); }

void BaseMenu::constructed() {
    if (GlobalVars::currentMenuName != MenuName::CHARACTER_SHEET_MENU) {
        GlobalVars::currentMenu = std::static_pointer_cast<BaseMenu>(self());
    }
    // Until the screen draws and names its pool, it uses its class name's.
    if (section.empty()) section = lowerFirst(GlobalVars::currentMenuName.empty() ? className() : GlobalVars::currentMenuName);
    setTouchable(true);
    std::weak_ptr<BaseMenu> weak = weakSelf();
    addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto m = weak.lock()) m->init();
        },
        weak);
}

// ---- Life ----

void BaseMenu::init() {
    if (setUp_ || tornDown_) return;
    removeEventListeners(Event::ADDED_TO_STAGE);
    totalTextFields = 0;
    setupScreen();
    setUp_ = true;
    if (outdoors) addSky();
}

void BaseMenu::setupScreen() {
    drawScreen();
    activateButtons();
}

void BaseMenu::activateButtons() { deactivateButtons(); }

void BaseMenu::navMenuTo(const std::string& nextMenu, const std::string& currentMenu, const std::string&, unsigned,
                         unsigned, bool) {
    nMenu = nextMenu;
    cMenu = currentMenu;
    if (flagForRemoval || tornDown_) return;
    flagForRemoval = true;
    setTouchable(false);
    deactivateButtons();
    deactivateMenu();
    showGreyLogo();
    std::weak_ptr<BaseMenu> weak = weakSelf();
    t1000 = timers.setTimeout(kLeaveMs, [weak] {
        if (auto m = weak.lock()) m->killMe();
    });
}

void BaseMenu::showGreyLogo() {
    try {
        DrawnClip clip = DrawnClip::make(kGreyLogoClip);
        gldmGreyLogo = Assets::convertToImage(clip, section, kGreyLogoTexture);
    } catch (const std::exception& e) {
        Trace::line("grey logo of " + className() + " not drawn: " + e.what());
        return;
    }
    gldmGreyLogo->setAlpha(0);
    gldmGreyLogo->setPosition(0, 0);
    addChild(gldmGreyLogo);
    Tweener::main().tween(gldmGreyLogo, kLogoFadeSeconds)->to("alpha", 1).delay(kLogoDelaySeconds).ease("linear");
}

void BaseMenu::killMe() {
    if (tornDown_) return;
    tornDown_ = true;
    flagForRemoval = true;
    auto hold = self();  // the screen goes on running this teardown after its parent lets go
    timers.cancel(t1000);
    MenuWidgets::closeWidget(sky);
    sky.reset();
    removeWeatherSheets();
    MenuWidgets::closeWidget(dialogueBox);
    dialogueBox.reset();
    MenuWidgets::closeWidget(proTipBox);
    proTipBox.reset();
    MenuWidgets::closeWidget(decisionBox);
    decisionBox.reset();
    forceTestYourLuckClose();
    if (gldmGreyLogo) {
        Tweener::main().removeTweens(gldmGreyLogo);
        gldmGreyLogo->removeFromParent(true);
        gldmGreyLogo.reset();
    }
    removeTextfields();
    deactivateCharSheetButton();
    deactivateButtons();
    removeAssets();
    // Whatever the screen rasterised lives in its pool; it goes with the screen.
    if (!section.empty()) TexturePack::deleteTexturePack(section);
    timers.cancelAll();
    removeEventListeners();
    removeChildren(0, -1, true);
    auto root = MenuRoot::current();
    if (root) root->removeFromMenusOnScreen(*this);
    removeFromParent(true);
    dispose();
    if (root && !nMenu.empty()) root->navMenuTo(nMenu, cMenu);
}

void BaseMenu::deactivateMenu(bool) {
    deactivateButtons();
    if (buttonCharSheet) buttonCharSheet->setVisible(false);
}

void BaseMenu::reactivateMenu() {
    if (flagForRemoval || tornDown_) return;
    GlobalVars::gamePaused = false;
    if (buttonCharSheet) buttonCharSheet->setVisible(true);
    activateButtons();
}

void BaseMenu::fadeIn(const std::string& transType, int duration, int pauseDuration) {
    double fromX = x(), fromY = y();
    bool fade = false;
    if (transType == "left") {
        fromX = -GlobalVars::stageW, fromY = 0;
    } else if (transType == "right") {
        fromX = GlobalVars::stageW, fromY = 0;
    } else if (transType == "up") {
        fromX = 0, fromY = -GlobalVars::stageH;
    } else if (transType == "down") {
        fromX = 0, fromY = GlobalVars::stageH;
    } else if (transType == "fade") {
        fromX = 0, fromY = 0;
        fade = true;
    }
    setPosition(fromX, fromY);
    auto t = BTween::create(self(), duration, BTween::EASE_IN_OUT, pauseDuration);
    if (fade) {
        setAlpha(0);
        t->fadeTo(1);
    } else {
        t->moveTo(0, 0);
    }
    t->start();
    setTouchable(true);
}

// ---- Fields for scripts ----

namespace {

Value widgetRef(const std::shared_ptr<DisplayObject>& w) {
    if (!w || w->isDisposed()) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(w));
}

}  // namespace

std::vector<std::string> BaseMenu::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"section", "outdoors", "setUp", "leaving", "testingLuck", "decisionBox", "proTipBox",
                               "gotItemBox", "testYourLuckPanel", "foodSleepPanel", "dialogueBox", "sky"});
    return names;
}

std::optional<Value> BaseMenu::getField(std::string_view name) const {
    if (name == "section") return Value(section);
    if (name == "outdoors") return Value(outdoors);
    if (name == "setUp") return Value(setUp_);
    if (name == "leaving") return Value(flagForRemoval);
    if (name == "testingLuck") return Value(testingLuck);
    if (name == "decisionBox") return widgetRef(decisionBox);
    if (name == "proTipBox") return widgetRef(proTipBox);
    if (name == "gotItemBox") return widgetRef(gotItemBox);
    if (name == "testYourLuckPanel") return widgetRef(testYourLuckPanel);
    if (name == "foodSleepPanel") return widgetRef(foodSleepPanel);
    if (name == "dialogueBox") return widgetRef(dialogueBox);
    if (name == "sky") return widgetRef(sky);
    return Sprite::getField(name);
}

std::function<void(const Touch&)> BaseMenu::clickHandlerFn() {
    std::weak_ptr<BaseMenu> weak = weakSelf();
    return [weak](const Touch& t) {
        if (auto m = weak.lock()) {
            if (!m->tornDown()) m->clickHandler(t);
        }
    };
}

bool BaseMenu::isDimmed(const Touch& touch) {
    const DisplayObject* target = touch.target();
    if (!target) return false;
    if (target->alpha() < 1) return true;
    const DisplayObject* button = target->parent();
    return button && button->alpha() < 1;
}

void BaseMenu::activateCharSheetButton() {
    deactivateCharSheetButton();
    std::weak_ptr<BaseMenu> weak = weakSelf();
    buttonCharSheet = DuzarButton::create(std::string(ButtonName::CHARACTER_SHEET), "My knight", [weak](const Touch& t) {
        if (auto m = weak.lock()) m->doCharSheet(&t);
    });
    buttonCharSheet->setName("buttonCharSheet");
    buttonCharSheet->sortable = false;
    const Rectangle v = visibleScreenOf(*this);
    buttonCharSheet->setPosition(v.right() - 60, v.top() + 60);
    buttonCharSheet->setAlpha(0);
    addChild(buttonCharSheet);
    auto t = BTween::create(buttonCharSheet, 30, BTween::EASE_IN, 60);
    t->fadeTo(1);
    t->start();
}

void BaseMenu::deactivateCharSheetButton() {
    if (!buttonCharSheet) return;
    auto b = std::move(buttonCharSheet);
    buttonCharSheet.reset();
    b->removeFromParent(true);
}

void BaseMenu::doCharSheet(const Touch* touch) {
    if (touch) {
        // The "My knight" button's handler looks at the button itself.
        const DisplayObject* target = touch->target();
        const DisplayObject* button = target ? target->parent() : nullptr;
        if ((button && button->alpha() < 1) || (target && target->alpha() < 1)) return;
    }
    deactivateMenu();
    deactivateButtons();
    if (GlobalVars::amf) GlobalVars::amf->saveCharacter();
    if (auto root = MenuRoot::current()) root->navMenuTo(std::string(MenuName::CHARACTER_SHEET_MENU), GlobalVars::currentMenuName);
}

void BaseMenu::endGame(bool resurrect) {
    tomeOfTime::killClock();
    if (auto knight = GlobalVars::myCharacterObject) {
        knight->busy = false;
        knight->rejuvinate();
    }
    if (GlobalVars::amf) GlobalVars::amf->saveCharacter();
    if (resurrect) {
        navMenuTo(std::string(MenuName::TOWN_MENU), GlobalVars::currentMenuName);
        return;
    }
    tomeOfTime::initClock();
    auto root = MenuRoot::current();
    if (root) root->createGameBG();
    if (GlobalVars::myCharacterObject && GlobalVars::currentMenuName != MenuName::END_GAME_MENU && root)
        root->deleteAllMenus();
    GlobalVars::myCharacterObject.reset();
    std::weak_ptr<BaseMenu> weak = weakSelf();
    timers.setTimeout(kEndGameDelayMs, [weak] {
        if (auto m = weak.lock()) m->navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::END_GAME_MENU));
    });
}

// ---- Hooks that widgets report to ----

void BaseMenu::dialogueComplete(bool endQuest) {
    dialogueBox.reset();
    if (!endQuest) {
        reactivateMenu();
        return;
    }
    if (GlobalVars::gotEntourage) {
        GlobalVars::gotEntourage = false;
        GlobalVars::lastCharacterSheetMenuVisited = "entourageInv";
        doCharSheet(nullptr);
        navMenuTo("", GlobalVars::currentMenuName);
        return;
    }
    const bool inTournament = GlobalVars::myCharacterObject && GlobalVars::myCharacterObject->tournamentInProgress;
    navMenuTo(std::string(inTournament ? MenuName::TOURNAMENT_MENU : MenuName::TOWN_MENU), std::string(MenuName::ARENA_MENU));
}

void BaseMenu::decisionComplete(bool) {
    decisionBox.reset();
    reactivateMenu();
}

void BaseMenu::testYourLuckComplete(int result, bool success) {
    testingLuck = false;
    testYourLuckPanel.reset();
    reactivateMenu();
    showLuckResult(result, success);
}

// ---- Shared services ----

void BaseMenu::doDialogue(int qNum) {
    deactivateMenu();
    dialogueBox = MenuWidgets::makeDialogueBox(qNum);
    if (parent()) parent()->addChild(dialogueBox);
}

void BaseMenu::doDecision(const std::string& decisionHeader, const std::string& decisionMain) {
    deactivateMenu();
    decisionBox = MenuWidgets::makeDecisionBox(decisionHeader, decisionMain);
    if (parent()) parent()->addChild(decisionBox);
}

void BaseMenu::testYourLuck(const std::string& headingString, int minRoll) {
    if (GlobalVars::currentMenuName == MenuName::ARENA_MENU && GlobalVars::currentMenu && arenaBattleOverHook &&
        arenaBattleOverHook())
        return;
    deactivateMenu();
    testingLuck = true;
    testYourLuckPanel = MenuWidgets::makeTestYourLuckPanel(headingString, minRoll);
    addChild(testYourLuckPanel);
}

void BaseMenu::forceTestYourLuckClose() {
    // No luck test is open once it is closed, so the duel's stall check counts again.
    testingLuck = false;
    if (!testYourLuckPanel) return;
    auto p = std::move(testYourLuckPanel);
    testYourLuckPanel.reset();
    MenuWidgets::closeWidget(p);
}

void BaseMenu::doProTip(int protipNum, const std::string& main, int proFrame, int disappearAfter, int xpos, int ypos) {
    killProTip();
    if (protipNum > 0) {
        auto knight = GlobalVars::myCharacterObject;
        if (!knight || !knight->hasEquippedItem("entourage", Entourage::SQUIRE)) return;
        const Value& seen = snippets::ensureList(knight->proTips, "proTips");
        for (std::size_t i = 0; i < seen.length(); ++i) {
            if (seen.at(i).toInt() == protipNum) return;
        }
        knight->proTips.push(Value(protipNum));
    }
    if (!parent()) return;
    proTipBox = MenuWidgets::makeProTipBox(main, proFrame, disappearAfter, xpos, ypos);
    parent()->addChild(proTipBox);
}

void BaseMenu::killProTip() {
    if (!proTipBox) return;
    auto p = std::move(proTipBox);
    proTipBox.reset();
    MenuWidgets::closeWidget(p);
}

void BaseMenu::doGotItemBox(const std::string& invType, int itemNum) {
    gotItemBox = MenuWidgets::makeGotItemBox(invType, itemNum);
    // The card outlives the screen, so it lies on the stage itself, over the screens to come.
    if (Stage* s = stage()) s->addChild(gotItemBox);
    else if (parent()) parent()->addChild(gotItemBox);
}

void BaseMenu::killGotItemBox() {
    if (!gotItemBox) return;
    auto g = std::move(gotItemBox);
    gotItemBox.reset();
    MenuWidgets::closeWidget(g);
}

void BaseMenu::doQuickMessage(const std::string& msg) {
    auto root = MenuRoot::current();
    DisplayObject* layer = root ? root->topParticleLayer() : nullptr;
    auto text = MenuWidgets::makeMiniText(msg, GlobalVars::stageWC, GlobalVars::stageH - 190, 14);
    if (layer && layer->asContainer()) layer->asContainer()->addChild(text);
    else Trace::line("quick message \"" + msg + "\" not shown: there is no top particle layer");
}

void BaseMenu::doAchievement(const Value& entry) {
    if (auto root = MenuRoot::current()) root->doAchievement(entry);
}

void BaseMenu::killAchievement() {
    if (auto root = MenuRoot::current()) root->killAchievement();
}

void BaseMenu::showFoodSleepPanel() {
    MenuWidgets::closeWidget(foodSleepPanel);
    foodSleepPanel = MenuWidgets::makeFoodSleepPanel(section);
    addChild(foodSleepPanel);
}

void BaseMenu::addSky() {
    if (!outdoors) return;
    MenuWidgets::closeWidget(sky);
    sky = MenuWidgets::makeSky(section);
    addChildAt(sky, 0);
}

void BaseMenu::addWeatherSheets() {
    removeWeatherSheets();
    const int w = tomeOfTime::currentWeather;
    if (!GlobalVars::weatherFXOn || w < 12 || w > 14) return;
    try {
        DrawnClip clip = DrawnClip::make("WeatherSheetMC");
        weatherSheet = Assets::convertToMovieClip(clip, section, "weatherSheet", 1, 3);
    } catch (const std::exception& e) {
        Trace::line("rain sheet not drawn: " + std::string(e.what()));
        return;
    }
    const Rectangle v = visibleScreenOf(*this);
    weatherSheet->setWidth(v.width * 1.1);
    weatherSheet->setHeight(v.height * 1.1);
    weatherSheet->setPosition(v.left() - 2, v.top() - 2);
    if (Random::rules().nextDouble() > 0.5) {
        weatherSheet->setScaleX(-weatherSheet->scaleX());
        weatherSheet->setX(weatherSheet->x() + weatherSheet->width());
    }
    weatherSheet->setAlpha(0.4);
    weatherSheet->setFps(20);
    weatherSheet->play();
    addChild(weatherSheet);
    if (Stage* s = stage()) s->juggler().add(weatherSheet);
}

void BaseMenu::removeWeatherSheets() {
    if (!weatherSheet) return;
    auto w = std::move(weatherSheet);
    weatherSheet.reset();
    if (Stage* s = stage()) s->juggler().remove(w.get());
    w->stop();
    w->removeFromParent(true);
}

std::shared_ptr<TextField> BaseMenu::addTextfield(const std::string& txt, int xpos, int ypos, int fontSize) {
    struct Box {
        int size;
        const char* font;
        double w, h;
        bool centred;
    };
    static constexpr Box kBoxes[] = {{50, "Albertus-Bold50", 140, 100, true},
                                     {18, "Albertus-Medium18", 300, 190, false},
                                     {34, "ZuvadivAvaza34", 140, 80, false},
                                     {24, "ZuvadivAvaza24", 250, 300, false}};
    for (const Box& b : kBoxes) {
        if (b.size != fontSize) continue;
        auto tf = std::make_shared<TextField>(b.w, b.h, txt, b.font, b.size);
        tf->setHAlign(b.centred ? TextAlign::Center : TextAlign::Left);
        if (!b.centred) tf->setVAlign(TextVAlign::Top);
        tf->setPosition(b.centred ? xpos - b.w / 2 : xpos, ypos);
        tf->setName("bmpFont" + std::to_string(totalTextFields));
        tf->setTouchable(false);
        ++totalTextFields;
        return tf;
    }
    return nullptr;
}

void BaseMenu::removeTextfields() {
    for (int i = 0; i <= totalTextFields; ++i) {
        if (auto c = getChildByName("bmpFont" + std::to_string(i))) c->removeFromParent(true);
    }
    totalTextFields = 0;
}

void BaseMenu::alignCircleButtons() {
    std::vector<std::shared_ptr<DuzarButton>> placed;
    const auto kids = children();
    for (const auto& c : kids) {
        auto b = std::dynamic_pointer_cast<DuzarButton>(c);
        if (!b || !b->visible() || b->alpha() < 1 || !b->sortable) continue;
        ++totalButtons;
        const int k = buttonXCounter;
        buttonDestX = k % 2 == 0 ? buttonPosX - 55 * k - 50 : buttonPosX + 55 * k + 10;
        b->setX(buttonDestX);
        b->setY(GlobalVars::stageH + 100);
        ++buttonXCounter;
        auto t = BTween::create(b, GlobalVars::fps > 0 ? GlobalVars::fps : 60, BTween::EASE_OUT);
        t->animate("y", buttonPosY);
        t->start();
        placed.push_back(b);
    }
    if (totalButtons % 2 == 0) {
        for (auto& b : placed) b->setX(b->x() - 55);
    }
    buttonClicked = false;
}

void BaseMenu::scaleBackground(DisplayObject& bgImage, bool scaleStrech) {
    const Rectangle v = visibleScreenOf(*this);
    const double w = bgImage.width();
    const double h = bgImage.height();
    bgImage.setWidth(v.width * 1.05);
    if (scaleStrech) bgImage.setHeight(v.height * 1.05);
    else if (w > 0) bgImage.setHeight(h * (v.width * 1.05) / w);
    bgImage.setPosition(v.left() - 1, v.top() - 1);
}

}  // namespace gld
