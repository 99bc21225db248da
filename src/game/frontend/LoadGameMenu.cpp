/*
 * Shows the saved characters as a scrolling list and lets the player load or delete one. The rows
 * come from GlobalVars::mySavedCharacters, and a row's index there is part of the names of its
 * panel and buttons, which is how a tap finds its row again. Loading and deleting finish through
 * events: the screen registers a stage listener, calls the save service and goes on when the
 * finished event arrives. A listener id of 0 means that nothing is awaited. Rows are taken down
 * before the list is rebuilt, and a timer attaches the scroll control afterwards.
 */
#include "game/frontend/LoadGameMenu.h"

#include <charconv>
#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/ScrollControl.h"
#include "game/core/SoundManager.h"
#include "game/saves/amfPHP.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

constexpr std::string_view kSpacer = "spacer";

// Serves both as the panel's display name and as its texture key, so drawing and removal have to
// build it the same way.
std::string panelName(std::size_t i) { return std::string(LoadGameMenu::kPanelPrefix) + std::to_string(i); }

// A stored text shown as it is, cut so that it fits its panel.
std::string shownName(const Value& v) {
    // Null and undefined become an empty text instead of a printed word.
    std::string s = v.isString() ? v.toString() : (v.isNull() || v.isUndefined() ? std::string() : v.toString());
    // Cut on a character boundary.
    std::size_t chars = 0, at = 0;
    // Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so a two-byte
    // letter counts once. The cut comes where character 41 would begin: a name of exactly 40
    // characters is shown whole, a longer one as its first 40 plus the ellipsis.
    while (at < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[at]);
        if ((c & 0xC0) != 0x80) {
            if (chars == LoadGameMenu::kShownNameChars) return s.substr(0, at) + "\u2026";
            ++chars;
        }
        ++at;
    }
    return s;
}

// Returns a reference, so the fallback is static and outlives the call. Callers can ask for
// length() and at() without first testing whether the global holds a list.
const Value& savedList() {
    static const Value empty = Value::array();
    return GlobalVars::mySavedCharacters.isArray() ? GlobalVars::mySavedCharacters : empty;
}

}  // namespace

LoadGameMenu::LoadGameMenu(ScreenContext context) : BaseMenu(std::move(context)) {}

LoadGameMenu::~LoadGameMenu() = default;

std::string LoadGameMenu::headerText(std::size_t n) {
    if (n == 0) return "You have no saved characters.";
    return "Select a character to load ( " + std::to_string(n) + " saved )";
}

// "LC12" with prefix "LC" gives 12. "LC" alone fails the length test, "LC1x" fails because parsing
// stops before the end, and a number too large for size_t fails through ec.
std::optional<std::size_t> LoadGameMenu::rowIndex(std::string_view buttonName, std::string_view prefix) {
    if (buttonName.size() <= prefix.size() || buttonName.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = buttonName.substr(prefix.size());
    std::size_t i = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), i);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return i;
}

std::optional<std::int64_t> LoadGameMenu::rowID(const Value& row) {
    if (!row.isArray() || row.length() == 0) return std::nullopt;
    const Value& id = row.at(0);
    if (!id.isNumber()) return std::nullopt;
    const double d = id.toNumber();
    // Written as a negated comparison so that NaN is refused too. The round trip through an
    // integer refuses fractions: 2.5 becomes 2, which differs.
    if (!(d >= 1) || d != static_cast<double>(static_cast<std::int64_t>(d))) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

void LoadGameMenu::setupScreen() {
    fadeIn("down");
    loadContainer = std::make_shared<Sprite>();
    loadContainer->setName("loadContainer");
    addChild(loadContainer);
    drawScreen();
}

// Sets section first, because the texture keys of the background, the header and the rows are
// built with it. Background and header have a try block each, so a failure in one is logged and
// the rows are still added.
void LoadGameMenu::drawScreen() {
    outdoors = false;
    section = "loadGameMenu";
    try {
        DrawnClip bg = DrawnClip::make("LoadGameMenuImage");
        screenBG = Assets::convertToImage(bg, section, "screenImage");
        addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line("load screen: background not drawn: " + std::string(e.what()));
    }
    addChild(loadContainer);
    try {
        DrawnClip header = DrawnClip::make("LoadGameMenuHeader");
        writeText(header, "loadCharacterText", headerText(savedList().length()));
        screenHeader = Assets::convertToImage(header, section, "screenHeader");
        screenHeader->setY(-20);
        loadContainer->addChild(screenHeader);
    } catch (const std::exception& e) {
        Trace::line("load screen: header not drawn: " + std::string(e.what()));
    }
    addLoadCharacterPanels();
}

// Builds the rows from the last list entry to the first, so the newest stands on top. It also
// brings back the exit button and restarts the scroll timer, which makes it the one call needed to
// restore the list after removeRows.
void LoadGameMenu::addLoadCharacterPanels() {
    const Value& list = savedList();
    const std::size_t n = list.length();
    // Remembered for removeLoadCharacterPanels, which has to find these rows even if the list has
    // changed by then.
    loadPanelLength = n;
    double lowest = -1;
    for (std::size_t k = n; k-- > 0;) {
        const Value& row = list.at(k);
        if (!rowID(row)) continue;
        // The place follows from the index, not from the number of rows drawn. With three rows,
        // index 2 stands at 80, index 1 at 185 and index 0 at 290; a skipped row leaves its place
        // empty.
        const double y = kRowTop + static_cast<double>(n - 1 - k) * kRowStep;
        // Even rows slide in from beyond the right edge, odd ones from the left.
        const double startX = k % 2 == 0 ? GlobalVars::stageW + 800.0 : -800.0;
        std::shared_ptr<Image> panel;
        try {
            DrawnClip clip = DrawnClip::make("LoadCharacterPanelMC");
            writeText(clip, "characterNameText", shownName(row.at(1)));
            writeText(clip, "characterLevelText", std::to_string(row.at(2).toInt()));
            writeText(clip, "saveDateText", shownName(row.at(3)));
            // Each row's picture shows its own texts: a key of its own, drawn afresh.
            TexturePack::deleteTexturePack(section, panelName(k));
            panel = Assets::convertToImage(clip, section, panelName(k));
        } catch (const std::exception& e) {
            Trace::line("load screen: row " + std::to_string(k) + " not drawn: " + e.what());
            // A row whose picture fails gets no buttons either; the other rows go on.
            continue;
        }
        panel->setName(panelName(k));
        panel->setTouchable(true);
        panel->setPosition(startX, y);
        loadContainer->addChild(panel);
        auto load = DuzarButton::create(std::string(ButtonName::YES), "Load", clickHandlerFn(), DuzarButton::ROUND);
        // clickHandler reads the list index back out of these names through rowIndex, so the
        // prefixes must match there and in removeLoadCharacterPanels.
        load->setName("LC" + std::to_string(k));
        load->setPosition(startX + panel->width() + load->width() / 2 - 15, y + load->height() / 2 - 20);
        auto destroy =
            DuzarButton::create(std::string(ButtonName::DESTROY), "Delete", clickHandlerFn(), DuzarButton::ROUND);
        destroy->setName("DC" + std::to_string(k));
        destroy->setPosition(startX + panel->width() + destroy->width() + 15, load->y());
        loadContainer->addChild(load);
        loadContainer->addChild(destroy);
        // Staggers the rows from the top: the newest waits 15 ticks, the next 30, and so on.
        const double pause = static_cast<double>(n - k) * kRowPauseTicks;
        struct Slide {
            std::shared_ptr<DisplayObject> what;
            double x;
        };
        for (const Slide& s : {Slide{panel, 60}, Slide{destroy, 120}, Slide{load, 240}}) {
            auto t = BTween::create(s.what, kSlideTicks, BTween::EASE_OUT, pause);
            t->animate("x", s.x);
            t->start();
        }
        loadCharacterPanelImage = panel;
        buttonLoad = load;
        buttonDestroy = destroy;
        lowest = y;
    }
    // An invisible, untouchable square 100 below the lowest row extends the container's height
    // past the last panel. With three rows it stands at 390. Since y grows through the loop,
    // lowest ends as the largest value, and -1 means no row was drawn.
    auto spacer = std::make_shared<Quad>(10, 10, 0xffffff);
    spacer->setAlpha(0);
    spacer->setTouchable(false);
    spacer->setName(std::string(kSpacer));
    spacer->setY(lowest >= 0 ? lowest + 100 : 100);
    loadContainer->addChild(spacer);
    activateButtons();
    // A rebuild within the waiting time would otherwise leave two timers pending, each attaching a
    // scroll control.
    timers.cancel(scrollTimer_);
    scrollTimer_ = timers.setTimeout(kScrollMs, bound(&LoadGameMenu::addScrollController));
}

// Looks the rows up by name, because the members hold just the last row built. Safe to call when
// some or all rows are already gone, as a name that isn't found is skipped.
void LoadGameMenu::removeLoadCharacterPanels() {
    if (!loadContainer) return;
    for (std::size_t i = 0; i <= loadPanelLength; ++i) {
        for (const std::string& name : {"LC" + std::to_string(i), "DC" + std::to_string(i), panelName(i)}) {
            if (auto c = loadContainer->getChildByName(name)) {
                // The slide may still be waiting or running, so it is taken off the cue before its
                // target is disposed of.
                BTween::removeTargetFromCue(c);
                c->removeFromParent(true);
            }
        }
        TexturePack::deleteTexturePack(section, panelName(i));
    }
    loadCharacterPanelImage.reset();
    buttonLoad.reset();
    buttonDestroy.reset();
}

// Also cancels the pending timer, so no scroll control is attached to a list that has just been
// taken down.
void LoadGameMenu::removeRows() {
    removeLoadCharacterPanels();
    timers.cancel(scrollTimer_);
    if (scrollControl) scrollControl->kill();
}

void LoadGameMenu::addScrollController() {
    if (scrollControl) scrollControl->kill();
    scrollControl = std::make_unique<ScrollControl>();
    scrollControl->init(loadContainer, ScrollControl::VERTICAL);
    scrollControl->set_pixel_sensitivity(100);
}

void LoadGameMenu::activateButtons() {
    // Removing the old button first keeps repeated calls from stacking two on the screen. The
    // check comes after it, so a screen on its way out ends up with none.
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    buttonExit = DuzarButton::create("Back to Main", "Back to Main", clickHandlerFn(), DuzarButton::RECTANGLE);
    buttonExit->setName(std::string(ButtonName::EXIT));
    buttonExit->setPosition(GlobalVars::stageW - 250, 530);
    addChild(buttonExit);
}

// Covers the exit button alone; the Load and Delete buttons belong to the rows and go with them.
void LoadGameMenu::deactivateButtons() {
    if (auto b = std::move(buttonExit)) b->removeFromParent(true);
    buttonExit.reset();
}

void LoadGameMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval || isDimmed(touch)) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    if (name == ButtonName::EXIT) {
        const std::string back =
            GlobalVars::lastMenuName.empty() ? std::string(MenuName::MAIN_MENU) : GlobalVars::lastMenuName;
        navMenuTo(back, std::string(MenuName::MAIN_MENU));
        return;
    }
    const Value& list = savedList();
    if (auto i = rowIndex(name, "LC")) {
        if (*i >= list.length()) return;
        const auto id = rowID(list.at(*i));
        // A pending listener means a load is already under way, so further Load taps are ignored
        // until it finishes.
        if (!id || loadListener_ != 0) return;
        if (auto button = loadContainer ? loadContainer->getChildByName(name) : nullptr) button->setAlpha(kTappedAlpha);
        loadCharacter(*id);
        return;
    }
    if (auto i = rowIndex(name, "DC")) {
        if (*i >= list.length()) return;
        const auto id = rowID(list.at(*i));
        if (!id) return;
        // The id is kept because the answer arrives later in decisionComplete, when the tapped
        // button no longer exists. The rows and the exit button go before the question is put.
        deleteCharNum = *id;
        deactivateButtons();
        removeRows();
        doDecision("Is this knight's quest really over?",
                   "Do you really wish to DELETE " + shownName(list.at(*i).at(1)) +
                       "?\n\nIf you press YES, he cannot be retrieved again.\n\nMake your choice.");
    }
}

void LoadGameMenu::listen(std::string_view event, ListenerId& id, std::function<void(const Value&)> handler) {
    Stage* s = stage();
    if (!s) return;
    // The handlers capture a raw this, so the weak pointer is locked before each call and a screen
    // already torn down is passed over. Without a stage nothing is registered and id stays as it
    // was.
    std::weak_ptr<BaseMenu> weak = weakSelf();
    id = s->addEventListener(
        event,
        [weak, handler](Event& e) {
            auto m = weak.lock();
            if (m && !m->tornDown()) handler(e.data());
        },
        weak);
}

void LoadGameMenu::stopListening(std::string_view event, ListenerId& id) {
    if (id == 0) return;
    if (Stage* s = stage()) s->removeEventListener(event, id);
    id = 0;
}

void LoadGameMenu::loadCharacter(std::int64_t characterID) {
    auto amf = context().saves.lock();
    if (!amf) {
        Trace::line("load screen: no save service to load knight " + std::to_string(characterID));
        return;
    }
    // Listens before making the call, so that an answer sent during the call itself is still
    // caught. Data that is not a boolean true counts as failure.
    listen(amfPHP::LOAD_CHARACTER_FINISHED, loadListener_,
           [this](const Value& data) { loadCharacterComplete(data.isBool() && data.toBool()); });
    amf->loadCharacter(characterID);
}

void LoadGameMenu::loadCharacterComplete(bool success) {
    stopListening(amfPHP::LOAD_CHARACTER_FINISHED, loadListener_);
    if (success) {
        returnFromLimbo();
        return;
    }
    // After a failed load no half-built knight stays current, and the player goes back to the
    // title screen.
    GlobalVars::myCharacterObject.reset();
    navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::LOADGAME_MENU));
}

// "No" puts back the rows that clickHandler removed. "Yes" asks the save service to delete
// deleteCharNum and waits for its event; without a service it goes straight to the closing steps.
void LoadGameMenu::decisionComplete(bool decidedYes) {
    BaseMenu::decisionComplete(decidedYes);
    if (!decidedYes) {
        removeLoadCharacterPanels();
        addLoadCharacterPanels();
        return;
    }
    deactivateButtons();
    auto amf = context().saves.lock();
    if (!amf) {
        Trace::line("load screen: no save service to delete knight " + std::to_string(deleteCharNum));
        deleteCharacterComplete();
        return;
    }
    listen(amfPHP::DELETE_CHARACTER_FINISHED, deleteListener_, [this](const Value&) { deleteCharacterComplete(); });
    amf->deleteCharacter(deleteCharNum);
}

// Runs whatever the event carried, as its data isn't examined. It clears the current knight, saves
// the settings, redraws the list and leaves for the last menu, or for the title screen if none is
// recorded.
void LoadGameMenu::deleteCharacterComplete() {
    GlobalVars::myCharacterObject.reset();
    stopListening(amfPHP::DELETE_CHARACTER_FINISHED, deleteListener_);
    if (auto amf = context().saves.lock()) amf->saveSettings();
    removeLoadCharacterPanels();
    addLoadCharacterPanels();
    // The redraw above brought the exit button back through activateButtons; it goes again because
    // the screen is being left.
    deactivateButtons();
    const std::string back =
        GlobalVars::lastMenuName.empty() ? std::string(MenuName::MAIN_MENU) : GlobalVars::lastMenuName;
    navMenuTo(back, std::string(MenuName::LOADGAME_MENU));
}

void LoadGameMenu::returnFromLimbo() {
    if (auto s = context().sounds.lock()) s->stopAllSounds();
    const auto knight = GlobalVars::myCharacterObject;
    GlobalVars::villainCharacterObject.reset();
    if (!knight) {
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::LOADGAME_MENU));
        return;
    }
    // Comes before the two flags below are read. The intro is tested first, so an unfinished intro
    // wins even over a dead knight.
    knight->resetVariables(0);
    if (knight->introInProgress) {
        navMenuTo(std::string(MenuName::INTRO_MENU), std::string(MenuName::MAIN_MENU));
    } else if (!knight->isAlive) {
        knight->causeOfDeath = std::string(kDeadCause);
        navMenuTo(std::string(MenuName::END_GAME_MENU), std::string(MenuName::LOADGAME_MENU));
    } else {
        navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::MAIN_MENU));
    }
}

void LoadGameMenu::removeAssets() {
    if (Stage* s = stage()) {
        if (loadListener_) s->removeEventListener(amfPHP::LOAD_CHARACTER_FINISHED, loadListener_);
        if (deleteListener_) s->removeEventListener(amfPHP::DELETE_CHARACTER_FINISHED, deleteListener_);
    }
    loadListener_ = deleteListener_ = 0;
    if (screenBG) screenBG->removeFromParent(true);
    screenBG.reset();
    // Has to run before loadContainer is released, since the rows are found through it, and before
    // scrollControl is released, so that it is killed first.
    removeRows();
    scrollControl.reset();
    loadContainer.reset();
    screenHeader.reset();
}

std::vector<std::string> LoadGameMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"loadPanelLength", "deleteCharNum", "loadContainer", "scrolling", "waitingForLoad",
                               "waitingForDelete"});
    return names;
}

// The two waiting fields are derived from the listener ids and turn false as soon as stopListening
// sets them to 0.
std::optional<Value> LoadGameMenu::getField(std::string_view name) const {
    if (name == "loadPanelLength") return Value(static_cast<std::int64_t>(loadPanelLength));
    if (name == "deleteCharNum") return Value(deleteCharNum);
    if (name == "loadContainer") return displayRef(loadContainer);
    if (name == "scrolling") return Value(scrollControl && scrollControl->active());
    if (name == "waitingForLoad") return Value(loadListener_ != 0);
    if (name == "waitingForDelete") return Value(deleteListener_ != 0);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(LoadGameMenu)
