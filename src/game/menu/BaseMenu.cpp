/*
 * Carries a screen from creation to teardown and gives it shared services. A new screen records
 * itself as the current one and builds its content once, when it reaches the stage. Leaving is in
 * two steps: navMenuTo turns input off and starts a short wait, then killMe takes everything down
 * and asks the root for the next screen. Boxes and panels switch the screen's buttons off while
 * open and report back through bound callbacks that switch them on again. Objects pinned to the
 * visible area are remembered, so relayout can place them anew.
 */
#include "game/menu/BaseMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/menu/MenuName.h"
#include "game/menu/BattleOverTest.h"
#include "game/menu/MenuRoot.h"
#include "game/menu/QuestDialogues.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/Sky.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/DecisionBox.h"
#include "game/widgets/FoodSleepPanel.h"
#include "game/widgets/GotItemBox.h"
#include "game/widgets/MiniText.h"
#include "game/widgets/ProTipBox.h"
#include "game/widgets/TestYourLuckPanel.h"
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
        // A stage with no visible size yet also falls through to the whole logical stage, so no
        // placement works with a zero area.
        if (s->visibleWidth() > 0 && s->visibleHeight() > 0) return s->visibleArea();
    }
    return Rectangle{0, 0, Stage::kWidth, Stage::kHeight};
}

std::string lowerFirst(std::string s) {
    // "WinGameMenu" becomes "winGameMenu", the form the screens use for their texture pool. An
    // empty name or one that starts otherwise comes back unchanged.
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

// Closes a widget the screen has open and forgets it.
template <class W>
void closeAndForget(std::shared_ptr<W>& widget) {
    // The field is already empty when close runs, so code that close reaches does not find the
    // widget still open.
    if (auto w = std::move(widget)) w->close();
    widget.reset();
}

// What the sky reads of the knight each time it is drawn.
std::optional<Sky::Player> skyPlayer() {
    const auto& knight = GlobalVars::myCharacterObject;
    if (!knight) return std::nullopt;
    Sky::Player p;
    p.castlePieceEarnt = knight->castlePieceEarnt;
    // The sky needs only a yes or no, so a count of one or more becomes true.
    p.gladiator = knight->hasEquippedItem("entourage", Entourage::GLADIATOR) > 0;
    p.fairMaiden = knight->hasEquippedItem("entourage", Entourage::FAIR_MAIDEN) > 0;
    p.totalDays = knight->totalDays;
    return p;
}

}  // namespace

BaseMenu::BaseMenu(ScreenContext context) : context_(std::move(context)) {}

std::shared_ptr<MenuRoot> BaseMenu::root() const { return context_.root.lock(); }

Rectangle BaseMenu::visibleScreen() const { return visibleScreenOf(*this); }

// Places the object at once and remembers the rule for later relayouts. An object has one pin:
// pinning it again replaces the old rule, and pins whose object has gone are dropped on the way. A
// null object or an empty rule does nothing.
void BaseMenu::pinToScreen(const std::shared_ptr<DisplayObject>& object, Placement place) {
    if (!object || !place) return;
    std::erase_if(pins_, [&](const Pin& p) {
        const auto o = p.object.lock();
        return !o || o == object;
    });
    // Must come before the push, which moves the rule away.
    place(*object, visibleScreen());
    pins_.push_back(Pin{object, std::move(place)});
}

// With a visible area of 800 by 600 at 0,0, a scale of 1.1 and a margin of 2 give a cover of 880
// by 660 at -2,-2, which reaches past all four edges.
void BaseMenu::placeCover(DisplayObject& cover, const Rectangle& v, double scale, double margin) {
    cover.setWidth(v.width * scale);
    cover.setHeight(v.height * scale);
    cover.setPosition(v.left() - margin, v.top() - margin);
}

void BaseMenu::pinCover(const std::shared_ptr<DisplayObject>& cover, double scale, double margin) {
    pinToScreen(cover, [scale, margin](DisplayObject& o, const Rectangle& v) { placeCover(o, v, scale, margin); });
}

void BaseMenu::relayout() {
    if (tornDown_) return;
    std::erase_if(pins_, [](const Pin& p) { return p.object.expired(); });
    const Rectangle v = visibleScreen();
    // A placement may pin something itself: walk a copy.
    const std::vector<Pin> pins = pins_;
    for (const Pin& p : pins) {
        // An object can be disposed while something still holds it, so a live pointer alone is not
        // enough to place it.
        if (const auto o = p.object.lock(); o && !o->isDisposed()) p.place(*o, v);
    }
}

BaseMenu::~BaseMenu() = default;

std::weak_ptr<BaseMenu> BaseMenu::weakSelf() { return std::static_pointer_cast<BaseMenu>(self()); }

void BaseMenu::constructed() {
    // The character sheet does not take over as current menu, so the screen it was opened from
    // stays reachable there. currentMenuName must therefore be set before a screen is constructed.
    if (GlobalVars::currentMenuName != MenuName::CHARACTER_SHEET_MENU) {
        GlobalVars::currentMenu = std::static_pointer_cast<BaseMenu>(self());
    }
    // Until the screen draws and names its pool, it uses its class name's.
    if (section.empty())
        section = lowerFirst(GlobalVars::currentMenuName.empty() ? className() : GlobalVars::currentMenuName);
    setTouchable(true);
    // The listener is stored in the screen itself; a strong pointer would form a cycle and the
    // screen would never be freed.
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
    // The content is built once. A second arrival on the stage, or one after teardown, changes
    // nothing.
    if (setUp_ || tornDown_) return;
    removeEventListeners(Event::ADDED_TO_STAGE);
    totalTextFields = 0;
    setupScreen();
    // Set after setupScreen, so the "setUp" field reads false while the screen is still being
    // built.
    setUp_ = true;
    // The sky waits until now because drawScreen may clear outdoors, as the indoor screens do.
    if (outdoors) addSky();
}

void BaseMenu::setupScreen() {
    drawScreen();
    activateButtons();
}

// The base has no buttons to make. It only clears, so that an override and this version both start
// from a clean set.
void BaseMenu::activateButtons() { deactivateButtons(); }

void BaseMenu::navMenuTo(const std::string& nextMenu, const std::string& currentMenu, const std::string&, unsigned,
                         unsigned, bool) {
    // The names are stored before the guard, so a second call during the wait changes where the
    // screen leads without starting a second leave.
    nMenu = nextMenu;
    cMenu = currentMenu;
    if (flagForRemoval || tornDown_) return;
    flagForRemoval = true;
    setTouchable(false);
    deactivateButtons();
    deactivateMenu();
    showGreyLogo();
    std::weak_ptr<BaseMenu> weak = weakSelf();
    // The wait gives the grey logo time to appear. The id is kept so that killMe, if it is called
    // sooner, can cancel the timer.
    t1000 = timers.setTimeout(kLeaveMs, [weak] {
        if (auto m = weak.lock()) m->killMe();
    });
}

void BaseMenu::showGreyLogo() {
    // The logo is decoration: if it cannot be drawn, the leave goes on without it.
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
    // This fade runs on Tweener and not on BTween, so killMe has to stop it through Tweener too.
    Tweener::main().tween(gldmGreyLogo, kLogoFadeSeconds)->to("alpha", 1).delay(kLogoDelaySeconds).ease("linear");
}

void BaseMenu::killMe() {
    if (tornDown_) return;
    // Both flags are set before anything is closed. A widget that reports back during the teardown
    // then finds reactivateMenu and killMe returning at once.
    tornDown_ = true;
    flagForRemoval = true;
    auto hold = self();  // the screen goes on running this teardown after its parent lets go
    timers.cancel(t1000);
    closeAndForget(sky);
    // Has to run while the screen is still on the stage, because the rain sheet is taken off the
    // stage's juggler there.
    removeWeatherSheets();
    // Dialogues, tips and decisions are children of the parent, so removeChildren below would not
    // reach them and they are closed by hand.
    closeAndForget(dialogueBox);
    closeAndForget(proTipBox);
    closeAndForget(decisionBox);
    forceTestYourLuckClose();
    if (gldmGreyLogo) {
        Tweener::main().removeTweens(gldmGreyLogo);
        gldmGreyLogo->removeFromParent(true);
        gldmGreyLogo.reset();
    }
    removeTextfields();
    deactivateCharSheetButton();
    deactivateButtons();
    // The subclass lets go of its own things while the children and the texture pool still exist.
    removeAssets();
    // Whatever the screen rasterised lives in its pool; it goes with the screen.
    if (!section.empty()) TexturePack::deleteTexturePack(section);
    timers.cancelAll();
    removeEventListeners();
    removeChildren(0, -1, true);
    // The root is locked before the screen leaves the tree, and the strong pointer keeps it until
    // the last line.
    auto home = root();
    if (home) home->removeFromMenusOnScreen(*this);
    removeFromParent(true);
    dispose();
    // The next screen is asked for last, when this one is off the root's list and disposed. An
    // empty name means leaving with no successor.
    if (home && !nMenu.empty()) home->navMenuTo(nMenu, cMenu);
}

void BaseMenu::deactivateMenu(bool) {
    deactivateButtons();
    // The button is hidden, not removed, so reactivateMenu can simply show it again.
    if (buttonCharSheet) buttonCharSheet->setVisible(false);
}

void BaseMenu::reactivateMenu() {
    // A widget may answer after the screen has begun to leave; its buttons must not come back
    // then.
    if (flagForRemoval || tornDown_) return;
    GlobalVars::gamePaused = false;
    if (buttonCharSheet) buttonCharSheet->setVisible(true);
    activateButtons();
}

// Sets the starting state, then tweens to position 0,0 or to full opacity. "left" starts one stage
// width to the left and slides in, while "fade" stays at 0,0 and raises the opacity from 0. A name
// not listed slides in from wherever the screen is now.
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

// addTextfield builds names with this, while removeTextfields and the "texts" field find boxes by
// it, so the three must share it.
constexpr std::string_view kTextBoxPrefix = "bmpFont";

Value widgetRef(const std::shared_ptr<DisplayObject>& w) {
    // A script sees null for a widget that is disposed but still held, the same as for one never
    // opened.
    if (!w || w->isDisposed()) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(w));
}

// Turns a pointer to a member into a reader, so the table can list a widget of whatever class with
// one short entry, provided that class is a DisplayObject.
template <class W>
std::function<Value(const BaseMenu&)> widgetField(std::shared_ptr<W> BaseMenu::*member) {
    return [member](const BaseMenu& m) { return widgetRef(m.*member); };
}

}  // namespace

const FieldTable<BaseMenu>& BaseMenu::fieldTable() {
    using M = BaseMenu;
    // Built on first use and shared by all screens. The entries made with field are bound to
    // members; the accessors compute their value on each read and carry no setter.
    static const FieldTable<M> t = FieldTable<M>("BaseMenu")
                                       .field("section", &M::section)
                                       .field("outdoors", &M::outdoors)
                                       .field("nMenu", &M::nMenu)
                                       .field("cMenu", &M::cMenu)
                                       .field("gamePhase", &M::gamePhase)
                                       .field("testingLuck", &M::testingLuck)
                                       .field("achievementWasEarnedHere", &M::achievementWasEarnedHere)
                                       .field("buttonClicked", &M::buttonClicked)
                                       .field("buttonPosX", &M::buttonPosX)
                                       .field("buttonPosY", &M::buttonPosY)
                                       .field("buttonXCounter", &M::buttonXCounter)
                                       .field("totalButtons", &M::totalButtons)
                                       .field("buttonDestX", &M::buttonDestX)
                                       .accessor(
                                           "setUp", [](const M& m) { return Value(m.setUp_); }, nullptr)
                                       .accessor(
                                           "leaving", [](const M& m) { return Value(m.flagForRemoval); }, nullptr)
                                       .accessor(
                                           "texts",
                                           [](const M& m) {
                                               Value texts = Value::object();
                                               // Texts written into clips come first and the live
                                               // boxes are set after them, so for an equal name the
                                               // box wins.
                                               for (const auto& [child, text] : m.texts_) texts.set(child, Value(text));
                                               // The open text boxes, as they read now.
                                               for (const auto& c : m.children()) {
                                                   const auto* box = dynamic_cast<const TextField*>(c.get());
                                                   // Searching from position 0 makes this a test of the
                                                   // beginning: "bmpFont2" passes and "my_bmpFont2"
                                                   // does not.
                                                   if (box && box->name().rfind(kTextBoxPrefix, 0) == 0)
                                                       texts.set(box->name(), Value(box->text()));
                                               }
                                               return texts;
                                           },
                                           nullptr)
                                       .accessor("decisionBox", widgetField(&M::decisionBox), nullptr)
                                       .accessor("proTipBox", widgetField(&M::proTipBox), nullptr)
                                       .accessor("gotItemBox", widgetField(&M::gotItemBox), nullptr)
                                       .accessor("testYourLuckPanel", widgetField(&M::testYourLuckPanel), nullptr)
                                       .accessor("foodSleepPanel", widgetField(&M::foodSleepPanel), nullptr)
                                       .accessor("dialogueBox", widgetField(&M::dialogueBox), nullptr)
                                       .accessor("sky", widgetField(&M::sky), nullptr)
                                       .accessor("buttonCharSheet", widgetField(&M::buttonCharSheet), nullptr);
    return t;
}

std::vector<std::string> BaseMenu::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    for (const auto& n : fieldTable().fieldNames()) names.push_back(n);
    // Accessors are kept in a list of their own, so they are added separately.
    for (const auto& a : fieldTable().accessors()) names.push_back(a.name);
    return names;
}

std::optional<Value> BaseMenu::getField(std::string_view name) const {
    // The table is asked before Sprite, so a name known to both reads the screen's field.
    if (auto v = fieldTable().get(*this, name)) return v;
    return Sprite::getField(name);
}

bool BaseMenu::setField(std::string_view name, const Value& v) {
    // A name the table knows is settled by the table alone: if it refuses the value, Sprite is not
    // tried.
    if (fieldTable().find(name)) return fieldTable().set(*this, name, v);
    return Sprite::setField(name, v);
}

// The handler may outlive the screen, so it holds it weakly and stays silent after teardown. It
// still fires during the leave, which is why clickHandler overrides test flagForRemoval
// themselves.
std::function<void(const Touch&)> BaseMenu::clickHandlerFn() {
    std::weak_ptr<BaseMenu> weak = weakSelf();
    return [weak](const Touch& t) {
        if (auto m = weak.lock()) {
            if (!m->tornDown()) m->clickHandler(t);
        }
    };
}

bool BaseMenu::isDimmed(const Touch& touch) { return DuzarButton::isDimmed(touch); }

bool BaseMenu::isFaceDimmed(const Touch& touch) { return DuzarButton::isFaceDimmed(touch); }

void BaseMenu::hideButton(DisplayObject& button) {
    // The button keeps its place among the children. With an opacity below 1 it is also left out
    // by alignCircleButtons.
    button.setAlpha(0);
    button.setTouchable(false);
}

void BaseMenu::showButton(DisplayObject& button) {
    button.setAlpha(1);
    button.setTouchable(true);
}

void BaseMenu::writeText(DrawnClip& clip, const std::string& child, const std::string& text) {
    ClipChild field = clip.child(child);
    if (!field.valid()) return;  // the clip runtime has traced the missing child
    field.setText(text);
    const std::size_t slash = child.rfind('/');
    // The text is recorded under the last part of the path: "panel/titleText" is stored as
    // "titleText". Two children with the same last part share one entry, and the later write
    // stands.
    texts_[slash == std::string::npos ? child : child.substr(slash + 1)] = text;
}

void BaseMenu::activateCharSheetButton() {
    deactivateCharSheetButton();
    std::weak_ptr<BaseMenu> weak = weakSelf();
    buttonCharSheet =
        DuzarButton::create(std::string(ButtonName::CHARACTER_SHEET), "My knight", [weak](const Touch& t) {
            if (auto m = weak.lock()) m->doCharSheet(&t);
        });
    buttonCharSheet->setName("buttonCharSheet");
    // Keeps this corner button out of the row that alignCircleButtons lays out.
    buttonCharSheet->sortable = false;
    pinToScreen(buttonCharSheet,
                [](DisplayObject& b, const Rectangle& v) { b.setPosition(v.right() - 60, v.top() + 60); });
    buttonCharSheet->setAlpha(0);
    addChild(buttonCharSheet);
    // The button is invisible for 60 ticks and then fades in over 30.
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

// A null touch means the call comes from code, as in dialogueComplete, and skips the test for a
// dimmed button. The knight is saved before the sheet opens. This screen is not told to leave, so
// it can be reactivated later.
void BaseMenu::doCharSheet(const Touch* touch) {
    // The "My knight" button's handler looks at the button itself as well as its face.
    if (touch && isDimmed(*touch)) return;
    deactivateMenu();
    deactivateButtons();
    if (auto saves = context_.saves.lock()) saves->saveCharacter();
    if (auto home = root()) home->navMenuTo(std::string(MenuName::CHARACTER_SHEET_MENU), GlobalVars::currentMenuName);
}

// The clock stops before the knight is restored and saved. With resurrect the game goes on in
// town; otherwise the knight is dropped and the title screen follows after a delay.
void BaseMenu::endGame(bool resurrect) {
    tomeOfTime::killClock();
    if (auto knight = GlobalVars::myCharacterObject) {
        knight->busy = false;
        knight->rejuvinate();
    }
    if (auto saves = context_.saves.lock()) saves->saveCharacter();
    if (resurrect) {
        navMenuTo(std::string(MenuName::TOWN_MENU), GlobalVars::currentMenuName);
        return;
    }
    tomeOfTime::initClock();
    auto home = root();
    if (home) home->createGameBG();
    if (GlobalVars::myCharacterObject && GlobalVars::currentMenuName != MenuName::END_GAME_MENU && home)
        home->deleteAllMenus();
    // Comes after the save and after the test above, which both still need the record.
    GlobalVars::myCharacterObject.reset();
    std::weak_ptr<BaseMenu> weak = weakSelf();
    timers.setTimeout(kEndGameDelayMs, [weak] {
        // The screen gives END_GAME_MENU as the place it comes from, whichever screen it is.
        if (auto m = weak.lock()) m->navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::END_GAME_MENU));
    });
}

// ---- Hooks that widgets report to ----

void BaseMenu::dialogueComplete(bool endQuest) {
    // The box is forgotten first, so the screen no longer counts a dialogue as open when it is
    // reactivated or left.
    dialogueBox.reset();
    if (!endQuest) {
        reactivateMenu();
        return;
    }
    if (GlobalVars::gotEntourage) {
        // Cleared as soon as it is read, so the detour to the character sheet happens once for
        // each new companion.
        GlobalVars::gotEntourage = false;
        GlobalVars::lastCharacterSheetMenuVisited = "entourageInv";
        doCharSheet(nullptr);
        // The sheet has already been asked for, so this screen leaves with an empty name and
        // killMe opens nothing further.
        navMenuTo("", GlobalVars::currentMenuName);
        return;
    }
    const bool inTournament = GlobalVars::myCharacterObject && GlobalVars::myCharacterObject->tournamentInProgress;
    navMenuTo(std::string(inTournament ? MenuName::TOURNAMENT_MENU : MenuName::TOWN_MENU),
              std::string(MenuName::ARENA_MENU));
}

// The answer is not used here; the base only returns the screen to normal play.
void BaseMenu::decisionComplete(bool) {
    decisionBox.reset();
    reactivateMenu();
}

// The panel is forgotten and the buttons are back before showLuckResult runs, so the result
// appears on a live screen.
void BaseMenu::testYourLuckComplete(int result, bool success) {
    testingLuck = false;
    testYourLuckPanel.reset();
    reactivateMenu();
    showLuckResult(result, success);
}

// ---- Shared services ----

void BaseMenu::doDialogue(int qNum) {
    deactivateMenu();
    auto dialogues = context_.questDialogues.lock();
    if (dialogues) dialogueBox = dialogues->openDialogue(qNum, bound(&BaseMenu::dialogueComplete));
    if (!dialogueBox) {
        Trace::line("quest dialogue " + std::to_string(qNum) + " not shown: there is none to open");
        return;
    }
    // The dialogue becomes a sibling added after the screen, so it lies above it and is not
    // switched off with the screen's own touch.
    if (parent()) parent()->addChild(dialogueBox);
}

void BaseMenu::doDecision(const std::string& decisionHeader, const std::string& decisionMain) {
    deactivateMenu();
    decisionBox = DecisionBox::create(decisionHeader, decisionMain, bound(&BaseMenu::decisionComplete));
    if (parent()) parent()->addChild(decisionBox);
}

void BaseMenu::testYourLuck(const std::string& headingString, int minRoll) {
    if (GlobalVars::currentMenuName == MenuName::ARENA_MENU && GlobalVars::currentMenu) {
        // Only a current menu that can answer whether its battle is over can block the test; any
        // other lets it through.
        const auto* duel = dynamic_cast<const BattleOverTest*>(GlobalVars::currentMenu.get());
        if (duel && duel->battleOver()) return;
    }
    deactivateMenu();
    testingLuck = true;
    testYourLuckPanel = std::make_shared<TestYourLuckPanel>(
        headingString, minRoll,
        TestYourLuckPanel::Answers{bound(&BaseMenu::testYourLuckComplete), bound(&BaseMenu::doAchievement)});
    // Unlike the dialogue and decision boxes, this panel is a child of the screen itself.
    addChild(testYourLuckPanel);
}

void BaseMenu::forceTestYourLuckClose() {
    // No luck test is open once it is closed, so the duel's stall check counts again.
    testingLuck = false;
    closeAndForget(testYourLuckPanel);
}

// A number above 0 marks a tip that is shown once per knight, and only while the squire is
// equipped. With 0 or less the tip appears each time. The tip already open is closed first, even
// if the new one is then held back.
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
    proTipBox = ProTipBox::create(main, proFrame, disappearAfter, xpos, ypos);
    parent()->addChild(proTipBox);
}

void BaseMenu::killProTip() { closeAndForget(proTipBox); }

void BaseMenu::doGotItemBox(const std::string& invType, int itemNum) {
    gotItemBox = GotItemBox::create(invType, itemNum);
    // The card outlives the screen, so it lies on the stage itself, over the screens to come.
    if (Stage* s = stage()) s->addChild(gotItemBox);
    else if (parent()) parent()->addChild(gotItemBox);
}

void BaseMenu::killGotItemBox() { closeAndForget(gotItemBox); }

void BaseMenu::doQuickMessage(const std::string& msg) {
    auto home = root();
    DisplayObject* layer = home ? home->topParticleLayer() : nullptr;
    // The message needs the root's top layer, and that layer must be able to hold children. As it
    // is not a child of this screen, the teardown here does not remove it.
    if (!layer || !layer->asContainer()) {
        Trace::line("quick message \"" + msg + "\" not shown: there is no top particle layer");
        return;
    }
    layer->asContainer()->addChild(
        MiniText::create(Value(msg), GlobalVars::stageWC, GlobalVars::stageH - 190, MiniText::QUICK_MESSAGE_STYLE));
}

void BaseMenu::doAchievement(const Value& entry) {
    if (auto home = root()) home->doAchievement(entry);
}

void BaseMenu::killAchievement() {
    if (auto home = root()) home->killAchievement();
}

void BaseMenu::showFoodSleepPanel() {
    // A panel already open is replaced, so there is never more than one.
    closeAndForget(foodSleepPanel);
    foodSleepPanel = std::make_shared<FoodSleepPanel>(section, bound(&BaseMenu::doProTip));
    addChild(foodSleepPanel);
}

void BaseMenu::addSky() {
    // Only this entry checks outdoors; makeSky, called directly, draws a sky in any case.
    if (!outdoors) return;
    makeSky();
}

void BaseMenu::makeSky() {
    closeAndForget(sky);
    sky = Sky::create(section, true, skyPlayer);
    // Index 0 puts the sky behind whatever the screen has already drawn.
    addChildAt(sky, 0);
    // The rule is held in pins_, so it keeps only a weak pointer to the sky, and fitTo lets the
    // sky size its own parts.
    pinToScreen(sky, [weak = std::weak_ptr<Sky>(sky)](DisplayObject&, const Rectangle& v) {
        if (const auto s = weak.lock()) s->fitTo(v);
    });
}

void BaseMenu::addWeatherSheets() {
    removeWeatherSheets();
    const int w = tomeOfTime::currentWeather;
    // The sheet belongs to weather 12, 13 and 14 and needs the effects switched on. The old sheet
    // has gone by now in any case.
    if (!GlobalVars::weatherFXOn || w < 12 || w > 14) return;
    try {
        DrawnClip clip = DrawnClip::make("WeatherSheetMC");
        weatherSheet = Assets::convertToMovieClip(clip, section, "weatherSheet", 1, 3);
    } catch (const std::exception& e) {
        Trace::line("rain sheet not drawn: " + std::string(e.what()));
        return;
    }
    // Chosen once and captured by the placement, so a relayout does not flip the rain to the other
    // side.
    const bool mirrored = context_.chance->nextDouble() > 0.5;
    pinToScreen(weatherSheet, [mirrored](DisplayObject& sheet, const Rectangle& v) {
        // Placement can run many times, so it starts from scale 1; otherwise the flip of the last
        // run would be applied on top of itself.
        sheet.setScale(1);
        sheet.setWidth(v.width * 1.1);
        sheet.setHeight(v.height * 1.1);
        sheet.setPosition(v.left() - 2, v.top() - 2);
        if (mirrored) {
            sheet.setScaleX(-sheet.scaleX());
            // A mirrored sheet extends to the left of its x. For a visible width of 800 it is 880
            // wide, so x moves from -2 to 878 and the same area stays covered.
            sheet.setX(sheet.x() + sheet.width());
        }
    });
    weatherSheet->setAlpha(0.4);
    weatherSheet->setFps(20);
    weatherSheet->play();
    addChild(weatherSheet);
    // The juggler moves the sheet's frames on, so off the stage the sheet stands still.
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

// The font size selects one of four ready boxes, and another size gives null. Size 50 is centred
// on xpos: 140 wide at 400, it starts at 330. The others start at xpos. The caller has to add the
// box to the screen itself.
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
        // Numbered from the running count: "bmpFont0", then "bmpFont1". removeTextfields relies on
        // this unbroken series.
        tf->setName(std::string(kTextBoxPrefix) + std::to_string(totalTextFields));
        tf->setTouchable(false);
        ++totalTextFields;
        return tf;
    }
    return nullptr;
}

void BaseMenu::removeTextfields() {
    for (int i = 0; i <= totalTextFields; ++i) {
        // A box that was made but never added, or has already gone, gives no child and is passed
        // over.
        if (auto c = getChildByName(std::string(kTextBoxPrefix) + std::to_string(i))) c->removeFromParent(true);
    }
    totalTextFields = 0;
}

// Lays the buttons out alternately left and right of buttonPosX and slides them up from below.
// Both counters carry on from their present values, so they decide where the first button goes and
// whether the final shift applies.
void BaseMenu::alignCircleButtons() {
    std::vector<std::shared_ptr<DuzarButton>> placed;
    const auto kids = children();
    for (const auto& c : kids) {
        auto b = std::dynamic_pointer_cast<DuzarButton>(c);
        // Hidden, half faded and unsortable buttons keep their place and do not use up a position.
        if (!b || !b->visible() || b->alpha() < 1 || !b->sortable) continue;
        ++totalButtons;
        const int k = buttonXCounter;
        // With buttonPosX at 400, counts 0, 1, 2 and 3 give 350, 465, 240 and 575.
        buttonDestX = k % 2 == 0 ? buttonPosX - 55 * k - 50 : buttonPosX + 55 * k + 10;
        b->setX(buttonDestX);
        b->setY(GlobalVars::stageH + 100);
        ++buttonXCounter;
        auto t = BTween::create(b, GlobalVars::fps > 0 ? GlobalVars::fps : 60, BTween::EASE_OUT);
        t->animate("y", buttonPosY);
        t->start();
        placed.push_back(b);
    }
    // An even row leans right, so it is moved by half a step. Two buttons at 350 and 465 become
    // 295 and 410, whose middle, 352.5, matches that of three buttons at 240, 350 and 465.
    if (totalButtons % 2 == 0) {
        for (auto& b : placed) b->setX(b->x() - 55);
    }
    buttonClicked = false;
}

// Covers the visible width with 5 percent to spare. A picture of 400 by 200 on a visible area of
// 800 by 600 becomes 840 by 420, or 840 by 630 when stretched. A picture of zero width keeps its
// height, which avoids a division by zero.
void BaseMenu::scaleBackground(DisplayObject& bgImage, bool scaleStrech) {
    // The picture's proportions as it comes: a relayout sizes it from them again.
    const double w = bgImage.width();
    const double h = bgImage.height();
    pinToScreen(bgImage.self(), [w, h, scaleStrech](DisplayObject& bg, const Rectangle& v) {
        bg.setWidth(v.width * 1.05);
        if (scaleStrech) bg.setHeight(v.height * 1.05);
        else if (w > 0) bg.setHeight(h * (v.width * 1.05) / w);
        bg.setPosition(v.left() - 1, v.top() - 1);
    });
}

void BaseMenu::removeReflectionFrom(DisplayObject& target) {
    // The filter is reached by field name, so a target without such a field, or with none set, is
    // left untouched.
    if (std::optional<Value> filter = target.getField("filter"); filter && !filter->isNull())
        target.setField("filter", Value::null());
}

}  // namespace gld
