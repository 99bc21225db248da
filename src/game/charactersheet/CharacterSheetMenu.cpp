/*
 * Shows a knight's record as a tabbed sheet over the paused game, where the player can also switch
 * weapons, change settings and drag inventory icons between slots. changeCharacter picks the
 * record, then changePage clears the old page and has drawScreen fill a clip, bake it into one
 * picture and lay figures and icons around it. A drag runs from onIconTouch to dropIcon, which
 * lets InventoryDrops decide and then changes icon and record list together, because the two must
 * agree. closeSheet and the exit button end the pause that setupScreen began.
 */
#include "game/charactersheet/CharacterSheetMenu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>

#include "game/charactersheet/SheetFigures.h"
#include "game/charactersheet/SheetTexts.h"
#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/Sky.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/values/NumberFormat.h"

namespace gld {
namespace {

// A setting's button name, flag, two captions and height. A new row also needs its own branch in
// clickHandler, which goes by the button name; without one the tap falls through to the last else
// and does nothing.
struct Setting {
    const char* button;
    bool* value;
    const char* on;
    const char* off;
    double y;
};

// The rows hold the addresses of the GlobalVars flags, not their values, so a caption chosen
// through *value shows the flag as it is when the buttons are laid.
const std::array<Setting, 5>& settings() {
    static const std::array<Setting, 5> s{{
        {"buttonSound", &GlobalVars::soundOn, "Sound On", "Sound Off", 120},
        {"buttonMusic", &GlobalVars::musicOn, "Music On", "Music Off", 200},
        {"buttonParticles", &GlobalVars::particlesOn, "Particles On", "Particles Off", 280},
        {"buttonWeatherFX", &GlobalVars::weatherFXOn, "Weather FX On", "Weather FX Off", 360},
        {"buttonDynamicBattleMenu", &GlobalVars::dynamicBattleMenuOn, "Dynamic Buttons", "Static Buttons", 440},
    }};
    return s;
}

// The column of settings buttons, 80 apart from y 120; the tabs' captions sit on their rims above it.
constexpr double kSettingsX = 20;
// One more step of 80 below the last setting at y 440, so the exit button continues the column.
constexpr double kExitY = 520;

// The top row, left to right: button name, caption, x.
struct Tab {
    // The button is the name a tap is matched by in clickHandler; the page is the key handed to
    // changePage, and addTopRow also goes by it when it hides tabs.
    std::string_view button;
    std::string_view page;
    const char* caption;
    double x;
};
// The tabs stand 115 apart, from x 55 to x 630. "Return" is not among them because addTopRow pins
// it to the right edge.
constexpr std::array<Tab, 6> kTabs{{
    {ButtonName::SETTINGS, CharacterSheetMenu::kSettingsPage, "Settings", 55},
    {ButtonName::MISC, CharacterSheetMenu::kMiscPage, "Misc", 170},
    {ButtonName::VIEW_ENTOURAGE_INV, CharacterSheetMenu::kEntouragePage, "Entourage", 285},
    {ButtonName::VIEW_BATTLE_INV, CharacterSheetMenu::kItemsPage, "Items", 400},
    {ButtonName::VIEW_EQUIPMENT_INV, CharacterSheetMenu::kArmourPage, "Armour", 515},
    {ButtonName::STATS, CharacterSheetMenu::kStatsPage, "Stats", 630},
}};
// For a busy knight Misc, Entourage and Items are hidden, so Settings moves from x 55 to the place
// of Items, next to Armour at 515.
constexpr double kBusySettingsX = 400;

// The Armour page's weapon buttons: button name, icon, position, weapon kind.
struct WeaponButton {
    // The kind serves both as the weapon kind and as the name of the record field with that
    // weapon's number; with "Enchanted" added it names the enchantment field. Its spelling must
    // match the record's fields.
    const char* button;
    std::string_view icon;
    double x, y;
    const char* kind;
};
constexpr std::array<WeaponButton, 4> kWeaponButtons{{
    {"buttonSwitchSword", ButtonName::BUY_SWORD, 550, 212, "sword"},
    {"buttonSwitchAxe", ButtonName::BUY_AXE, 632, 130, "axe"},
    {"buttonSwitchClub", ButtonName::BUY_CLUB, 632, 212, "club"},
    {"buttonSwitchBow", ButtonName::BUY_BOW, 550, 130, "bow"},
}};

// Each word is used as a record field (the piece's number), as the kind asked of getArmourInfo,
// and as the stem of other names: "boot" gives the text "bootText" and the fields
// "bootCurrentArmour" and "bootMaxArmour". A changed spelling breaks all of these.
constexpr std::array<const char*, 7> kArmourKinds{"cape",        "helmet", "gauntlet", "shoulderguard",
                                                  "breastplate", "boot",   "shield"};

// The large stat numbers: where each stands.
struct StatNumber {
    // The member pointers let one loop read the present value and the base value from whichever
    // record is shown; the pair decides the number's colour.
    int CharacterObject::*value;
    int CharacterObject::*base;
    int x, y;
};

// Frames of a bar's gradient child, passed to skinBar; they pick the look of the bar, not its
// length.
constexpr int kBarHealth = 1, kBarArmour = 7, kBarStamina = 4, kBarXp = 5;
// Marks are looked for from "inv0" to "inv29", and an inventory entry past the thirtieth gets no
// icon.
constexpr int kSlotMarks = 30;
constexpr int kOpenFrame = 1, kLockedFrame = 2;
constexpr double kInfoX = 497, kInfoY = 133;
constexpr double kAssignX = 0, kAssignY = 25;
// Measured from the right and bottom edges, so the can follows the stage size: on a stage of 800
// by 600 it stands at 714, 541.
constexpr double kTrashFromRight = 86, kTrashFromBottom = 59;
constexpr int kConfettiImage = 3;
constexpr double kConfettiSeconds = 0.5;
constexpr int kTipTicks = 999;

const char* const kEquipmentTip =
    "If you have more than one weapon, you can tap the buttons on the top right to switch between them.";
const char* const kBattleInvTip =
    "Now that you have items in your inventory, you can drag them to the top bar to equip them for battle. Some "
    "items will disappear on use.";

// Held weakly, so the sheet does not keep the maker alive. Each use has to lock it and manage
// without figures when that fails.
std::weak_ptr<SheetFigures>& figureMaker() {
    static std::weak_ptr<SheetFigures> maker;
    return maker;
}

// Climbs from the touched object to the nearest one with a tap name, so a touch on an inner part
// of a button still counts for the button. Nothing named on the way up gives an empty string,
// which matches no button.
std::string nameOfTap(const Touch& touch) {
    for (const DisplayObject* p = touch.target(); p; p = p->parent()) {
        if (!p->tapName().empty()) return p->tapName();
    }
    return {};
}

// A field that is missing or not a number reads as 0, which the callers take as "has none": a
// sword number of 0 hides the sword button.
int intField(const CharacterObject& record, const std::string& name) {
    const std::optional<Value> v = CharacterObject::fieldTable().get(record, name);
    return v && v->isNumber() ? toInt32(v->toNumber()) : 0;
}

// Any value that is not a string becomes empty text rather than being converted, so a missing name
// leaves its box blank.
std::string stringOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }

// The slot places of a page's clip, read once from its marks (the art does not move).
// The slot marks of a page's clip, read once per clip.
const std::vector<std::optional<InventoryDrops::Point>>& slotPlaces(DrawnClip& clip) {
    static std::map<std::string, std::vector<std::optional<InventoryDrops::Point>>, std::less<>> read;
    // try_emplace makes an empty entry for a clip class not met before, and fresh tells that it
    // still has to be read. Items and Entourage use the same clip and so share one entry.
    const auto [it, fresh] = read.try_emplace(clip.className());
    auto& places = it->second;
    if (!fresh) return places;
    // All places start empty, so an index stays equal to its mark's number even where a mark is
    // missing or has no bounds. Users must test a place before reading it.
    places.assign(kSlotMarks, std::nullopt);
    for (int i = 0; i < kSlotMarks; ++i) {
        const std::string mark = "inv" + std::to_string(i);
        if (!clip.clip().hasChild(mark)) continue;
        const ClipRect r = clip.child(mark).bounds();
        if (r.empty()) continue;
        // Rounded to whole units, so a mark at 55.6 puts its icon at 56.
        places[static_cast<std::size_t>(i)] = InventoryDrops::Point{std::round(r.x), std::round(r.y)};
    }
    return places;
}

}  // namespace

// Chooses the screen that follows the sheet from the one visited before it; any name not listed
// gives an empty Way. After a quest, for example, the next screen is the tournament menu during a
// tournament and the adventure menu otherwise. The gift screen alone reports the compete menu, not
// this sheet, as the last menu.
CharacterSheetMenu::Way CharacterSheetMenu::returnWay(const std::string& lastMenuName, bool tournamentInProgress) {
    const std::string sheet(MenuName::CHARACTER_SHEET_MENU);
    if (lastMenuName == MenuName::QUEST_MENU)
        return {std::string(tournamentInProgress ? MenuName::TOURNAMENT_MENU : MenuName::ADVENTURE_MENU), sheet};
    if (lastMenuName == MenuName::MAGIC_CUPS_MENU) return {std::string(MenuName::TAVERN_MENU), sheet};
    if (lastMenuName == MenuName::ALCHEMIST_MENU) return {std::string(MenuName::TOWN_MENU), sheet};
    if (lastMenuName == MenuName::KING_GIFT_MENU)
        return {std::string(MenuName::TOURNAMENT_MENU), std::string(MenuName::COMPETE_MENU)};
    return {};
}

std::string CharacterSheetMenu::settingCaption(const std::string& buttonName, bool on) {
    for (const Setting& s : settings()) {
        if (buttonName == s.button) return on ? s.on : s.off;
    }
    return {};
}

std::string CharacterSheetMenu::exitCaption(bool knightLoaded, bool tournamentInProgress) {
    if (!knightLoaded) return "Back";
    return tournamentInProgress ? "Quit (no save)" : "Exit to Title";
}

// An empty answer means that there is no such page; changeCharacter uses it to test a remembered
// page name before showing it.
std::string CharacterSheetMenu::clipOfPage(std::string_view page) {
    if (page == kStatsPage) return "StatSheetImage";
    if (page == kArmourPage) return "EquipmentSheetImage";
    if (page == kItemsPage || page == kEntouragePage) return "BattleSheetImage";
    if (page == kMiscPage) return "MiscSheetImage";
    if (page == kSettingsPage) return "SettingsSheetImage";
    return {};
}

void CharacterSheetMenu::useFigures(std::weak_ptr<SheetFigures> figures) { figureMaker() = std::move(figures); }

CharacterSheetMenu::CharacterSheetMenu(ScreenContext context) : BaseMenu(std::move(context)) {
    // The sheet has a sky behind everything.
    outdoors = true;
    section = std::string(kPool);
}

// Compares the pointers, not the contents, so even an equal copy of the knight would count as
// somebody else's record. With no record shown the answer is false.
bool CharacterSheetMenu::isPlayersRecord() const {
    return characterObject && characterObject == GlobalVars::myCharacterObject;
}

// Worked out on every call and not stored, so it ends by itself once the hour moves on, the page
// changes or the knight becomes busy. Everything here must hold at once, including at least one
// follower.
bool CharacterSheetMenu::assignmentMode() const {
    const auto& knight = GlobalVars::myCharacterObject;
    return knight && tomeOfTime::currentHour == tomeOfTime::newDayHour && knight->hasEntourage() > 0 &&
           viewPage == kEntouragePage && isPlayersRecord() && !knight->busy;
}

// ---- Opening, pages and closing ----

void CharacterSheetMenu::setupScreen() {
    section = std::string(kPool);
    // The pro tip of the screen beneath goes; the figures stand still while the sheet is open.
    if (auto beneath = GlobalVars::currentMenu; beneath && beneath.get() != this) beneath->killProTip();
    // Set back to false in closeSheet and in the exit branch of clickHandler; a new way out of the
    // sheet must do the same or the game stays paused.
    GlobalVars::gamePaused = true;
    setAlpha(0);
    auto fade = BTween::create(self(), kFadeTicks, BTween::EASE_IN_OUT);
    fade->fadeTo(1);
    fade->start();
    // A drag the player never finished (the window lost its focus) sends the icon home.
    std::weak_ptr<CharacterSheetMenu> weak = weakSelfAs<CharacterSheetMenu>();
    // The weak pointer keeps the clock's listener from holding the sheet alive; removeAssets takes
    // the listener off again by the id kept here.
    focusListener_ = context().clock->addFocusListener([weak](bool focused) {
        auto m = weak.lock();
        if (!focused && m && !m->tornDown()) m->cancelDrag();
    });
    // Without a loaded knight changeCharacter is skipped, so characterObject stays as it was and
    // the settings page is opened directly.
    if (!GlobalVars::myCharacterObject) {
        changePage(std::string(kSettingsPage));
        return;
    }
    std::shared_ptr<CharacterObject> record = GlobalVars::myCharacterObject;
    // A request for one opening only: the flag is cleared before anything else, so the next
    // opening shows the player's own record again.
    if (GlobalVars::viewVillain) {
        GlobalVars::viewVillain = false;
        if (GlobalVars::villainCharacterObject) record = GlobalVars::villainCharacterObject;
        else Trace::line("CharacterSheetMenu: no opponent to view; the knight's own sheet opens");
    }
    changeCharacter(record);
}

void CharacterSheetMenu::changeCharacter(const std::shared_ptr<CharacterObject>& record) {
    if (!record) return;
    characterObject = record;
    characterObject->getCurrentStats(false);
    // drawScreen makes a figure only when there is none, so the old one has to go here or it would
    // stand on the new record's sheet.
    if (myCharacter) {
        myCharacter->killMe();
        myCharacter.reset();
    }
    // The page is remembered outside the sheet, so it outlives this screen and a new sheet opens
    // where the last one was left. An empty or unknown name ends up at Stats.
    if (GlobalVars::lastCharacterSheetMenuVisited.empty()) GlobalVars::lastCharacterSheetMenuVisited = kStatsPage;
    std::string page = GlobalVars::lastCharacterSheetMenuVisited;
    if (clipOfPage(page).empty()) {
        Trace::line("CharacterSheetMenu: no page \"" + page + "\"; Stats shown");
        page = kStatsPage;
    }
    changePage(page);
}

// Strips the page in view and builds the wanted one. It is also the way to refresh a page after a
// change: switchWeapon and the settings buttons call it for the page already shown, so there is no
// shortcut for an equal name.
void CharacterSheetMenu::changePage(const std::string& page) {
    // A leaving sheet draws nothing more (its buttons are gone with the leave).
    if (tornDown() || leaving() || endingGame_) return;
    cancelDrag();
    removeIcons();
    removeItemInfo();
    removeTrashCan();
    if (characterObject) characterObject->getCurrentStats(false);
    if (screenBG) {
        screenBG->removeFromParent(true);
        screenBG.reset();
    }
    viewPage = page;
    // Settings is not remembered, so the sheet reopens on the last record page the player looked
    // at.
    if (page != kSettingsPage) GlobalVars::lastCharacterSheetMenuVisited = page;
    // The old buttons go once the new ones stand, so the pictures both show are not drawn again.
    std::vector<ButtonPtr> old = std::move(buttons_);
    // The old buttons must be out of this list before drawing, since activateButtons removes
    // everything in it. The clear gives the moved-from vector a known, empty state for addButton
    // to fill.
    buttons_.clear();
    // They stay on the stage until the new page stands, so they are made deaf to taps meanwhile.
    for (const auto& b : old) b->setTouchable(false);
    removeAssignment();
    removeTextfields();
    drawScreen();
    // In assignment mode drawScreen has already laid "Ready" through addAssignment, and
    // activateButtons would remove it and bring the tabs back. In every other case the row is laid
    // here.
    if (!GlobalVars::myCharacterObject || !assignmentMode()) activateButtons();
    for (const auto& b : old) b->removeFromParent(true);
}

void CharacterSheetMenu::drawScreen() {
    // The picture of the page before goes first, because the new one is stored under the same
    // sequence name.
    TexturePack::deleteTexturePack(kPool, kPageSequence);
    forgetTexts();
    // showStatNumbers checks only the page, so without this cancel a player who leaves Stats and
    // returns before the timer fires would get the numbers laid twice.
    if (textTimeout) timers.cancel(textTimeout);
    textTimeout = 0;
    const bool knight = GlobalVars::myCharacterObject && characterObject;
    // With no knight (he went while the sheet was open) only the settings page has anything to show.
    const std::string clipName = clipOfPage(knight ? viewPage : std::string(kSettingsPage));
    DrawnClip clip = clipName.empty() ? DrawnClip() : DrawnClip::make(clipName);
    // The horse of an earlier Misc page goes out of sight; the Misc page makes its own anew.
    if (horse) {
        // Only hidden here; the figure itself is ended by killHorse when Misc is filled again or
        // the sheet is taken down.
        if (auto d = horse->display()) d->setVisible(false);
    }
    if (!knight) {
        fillSettings(clip);
    } else if (viewPage == kStatsPage) {
        fillStats(clip);
    } else if (viewPage == kArmourPage) {
        fillArmour(clip);
    } else if (viewPage == kMiscPage) {
        fillMisc(clip);
    } else if (viewPage == kItemsPage || viewPage == kEntouragePage) {
        fillInventory(clip, inventoryKind());
    } else {
        fillSettings(clip);
    }
    // A failed picture is traced and leaves screenBG empty. placePagePicture then does nothing,
    // while the buttons and icons are still laid and the sheet can be closed.
    try {
        screenBG = Assets::convertToImage(clip, kPool, kPageSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("CharacterSheetMenu: no page picture (") + e.what() + ")");
        screenBG.reset();
    }
    // One figure serves all pages of a record. It starts out of sight, and the Armour branch below
    // is what shows it.
    if (knight && !myCharacter) {
        if (auto maker = figureMaker().lock()) myCharacter = maker->knight(characterObject);
        else Trace::once("CharacterSheetMenu: no figures to show (the figure seam is not set)");
        if (myCharacter) {
            if (auto d = myCharacter->display()) d->setVisible(false);
        }
    }
    placePagePicture();
    if (!knight) return;
    // What lies over the picture.
    if (viewPage == kStatsPage) {
        // The timer holds the sheet weakly and checks tornDown, since the sheet may be gone or
        // leaving by the time it fires.
        std::weak_ptr<CharacterSheetMenu> weak = weakSelfAs<CharacterSheetMenu>();
        textTimeout = timers.setTimeout(kStatNumbersMs, [weak] {
            auto m = weak.lock();
            if (m && !m->tornDown()) m->showStatNumbers();
        });
    } else if (viewPage == kArmourPage) {
        if (myCharacter) {
            if (auto d = myCharacter->display()) {
                d->setScale(1.25);
                d->setPosition(400, 560);
                d->setVisible(true);
                myCharacter->holdPortrait();
            }
        }
    } else if (viewPage == kMiscPage) {
        // The icons rest on invLocsArray, which fillMisc has just set for this page, so the clip
        // must be filled before this call. Jousting items cannot be dragged.
        layIcons("jousting", false);
        // The horse stands over the jousting items.
        if (horse) {
            if (auto d = horse->display(); d && d->parent() == this) addChild(d);
        }
    } else if (viewPage == kItemsPage || viewPage == kEntouragePage) {
        layIcons(inventoryKind(), true);
        const int followers = GlobalVars::myCharacterObject->hasEntourage();
        if (viewPage == kEntouragePage && (followers > 1 || assignmentMode())) addAssignment(false);
    }
}

void CharacterSheetMenu::placePagePicture() {
    if (!screenBG) return;
    screenBG->setPosition(0, 0);
    if (!GlobalVars::myCharacterObject) {
        addChild(screenBG);
        return;
    }
    // From the bottom: the sky, the figure, the page picture.
    addChildAt(screenBG, 0);
    // Every insert at index 0 pushes the earlier ones up, so the order of the calls is the reverse
    // of the stacking: picture, figure, sky in turn end at indices 2, 1 and 0.
    if (myCharacter) {
        if (auto d = myCharacter->display()) addChildAt(d, 0);
    }
    if (sky) addChildAt(sky, 0);
}

// ---- Buttons ----

CharacterSheetMenu::ButtonPtr CharacterSheetMenu::addButton(const std::string& name, const std::string& caption,
                                                            int style, double x, double y) {
    // Made before the button it replaces goes, so the picture both show is kept.
    auto b = DuzarButton::create(name, caption, clickHandlerFn(), style);
    // Keeps at most one button of a name in the list. Scripts read captions and places keyed by
    // that name, and a second button would overwrite the first there.
    removeButton(name);
    b->setName(name);
    b->setPosition(x, y);
    addChild(b);
    buttons_.push_back(b);
    return b;
}

// Goes through the whole list and takes out every button of this name; a name that is not there
// changes nothing. The iterator comes from erase after a removal, because the old one is no longer
// valid.
void CharacterSheetMenu::removeButton(const std::string& name) {
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if ((*it)->name() == name) {
            (*it)->removeFromParent(true);
            it = buttons_.erase(it);
        } else {
            ++it;
        }
    }
}

void CharacterSheetMenu::addSettingsButtons() {
    for (const Setting& s : settings()) {
        addButton(s.button, *s.value ? s.on : s.off, DuzarButton::RECTANGLE, kSettingsX, s.y);
    }
    const auto& knight = GlobalVars::myCharacterObject;
    // The test before the arrow matters: this row is also laid when no knight is loaded, and then
    // the tournament flag must not be read.
    addButton(std::string(kExitButton), exitCaption(knight != nullptr, knight && knight->tournamentInProgress),
              DuzarButton::RECTANGLE, kSettingsX, kExitY);
}

// The busy flag is read only when the record is the player's own, and isPlayersRecord is false for
// a null record, so the pointer is known to be set at that point.
void CharacterSheetMenu::addTopRow() {
    const bool opponent = !isPlayersRecord();
    const bool busy = !opponent && characterObject->busy;
    // "Ready" and "Return" share the place at the right edge, so one has to go when the other
    // comes; addAssignment does the opposite swap.
    removeButton(std::string(ButtonName::YES));
    for (const Tab& t : kTabs) {
        auto b = addButton(std::string(t.button), t.caption, DuzarButton::ROUND, t.x, kTopRowY);
        // An opponent's sheet keeps only Stats and Armour. A busy knight keeps Settings, Armour
        // and Stats. The hidden tabs still exist in buttons_ and can be found by name.
        const bool hidden = opponent
                                ? t.page != kStatsPage && t.page != kArmourPage
                                : busy && (t.page == kMiscPage || t.page == kEntouragePage || t.page == kItemsPage);
        if (hidden) hideButton(*b);
        if (busy && t.page == kSettingsPage) b->setX(kBusySettingsX);
    }
    pinToRightEdge(addButton(std::string(ButtonName::CHARACTER_SHEET), "Return", DuzarButton::ROUND, 0, kTopRowY),
                   kCloseInset);
}

// Replaces the whole set of buttons. With no knight or no record only the settings column is laid,
// which has the exit button but no "Return".
void CharacterSheetMenu::activateButtons() {
    deactivateButtons();
    if (!GlobalVars::myCharacterObject || !characterObject) {
        addSettingsButtons();
        return;
    }
    addTopRow();
    if (viewPage == kArmourPage) addWeaponButtons();
    if (viewPage == kSettingsPage) addSettingsButtons();
}

void CharacterSheetMenu::deactivateButtons() {
    // The list is emptied before the buttons leave the stage, so nothing that runs during a
    // removal finds a half-removed button in it.
    auto old = std::move(buttons_);
    buttons_.clear();
    for (const auto& b : old) b->removeFromParent(true);
}

// The order of the checks decides what works during a drag: "Return", "Ready" and the exit come
// first and cancel the drag on their way, while tabs, weapons and settings are ignored until the
// icon is dropped.
void CharacterSheetMenu::clickHandler(const Touch& touch) {
    if (isDimmed(touch) || leaving() || tornDown()) return;
    const std::string name = nameOfTap(touch);
    if (name == ButtonName::CHARACTER_SHEET) return closeSheet();
    if (name == ButtonName::YES) return readyNewDay();
    if (name == kExitButton) {
        // The game ends once: the sheet leaves 250 ms later, and its buttons go now.
        if (endingGame_) return;
        // From here on changePage, closeSheet, readyNewDay and onIconTouch all refuse to work, so
        // the sheet stays as it is until it leaves.
        endingGame_ = true;
        cancelDrag();
        deactivateButtons();
        if (GlobalVars::myCharacterObject) {
            if (auto s = context().sounds.lock()) s->stopAllSounds();
        }
        // This way out does not pass through closeSheet, so the pause is ended here.
        GlobalVars::gamePaused = false;
        endGame(false);
        return;
    }
    // A tab or a button during a drag waits for the drop.
    if (!dragged_.expired()) return;
    for (const Tab& t : kTabs) {
        if (name == t.button) return changePage(std::string(t.page));
    }
    for (const WeaponButton& w : kWeaponButtons) {
        if (name == w.button) return switchWeapon(w.kind);
    }
    // Sound and music are switched through the menu root, the other settings directly on their
    // flags. With no root the flag stays as it is, and the page is merely drawn again.
    auto home = root();
    if (name == "buttonSound") {
        if (home) home->toggleSound();
    } else if (name == "buttonMusic") {
        if (home) home->toggleMusic();
    } else if (name == "buttonParticles") {
        GlobalVars::particlesOn = !GlobalVars::particlesOn;
    } else if (name == "buttonWeatherFX") {
        GlobalVars::weatherFXOn = !GlobalVars::weatherFXOn;
    } else if (name == "buttonDynamicBattleMenu") {
        GlobalVars::dynamicBattleMenuOn = !GlobalVars::dynamicBattleMenuOn;
    } else {
        return;
    }
    // The captions are chosen when the buttons are made, so the column has to be laid anew to show
    // the changed setting.
    changePage(std::string(kSettingsPage));
}

void CharacterSheetMenu::closeSheet() {
    if (leaving() || closing_ || endingGame_) return;
    // Set before navMenuTo, so a second tap on "Return" cannot start another way out.
    closing_ = true;
    cancelDrag();
    const auto& knight = GlobalVars::myCharacterObject;
    const Way way = returnWay(GlobalVars::lastMenuName, knight && knight->tournamentInProgress);
    navMenuTo(way.next, way.last);
    GlobalVars::gamePaused = false;
    // Read after navMenuTo, so it is the menu current at this moment. It is reactivated only when
    // it is another screen than this sheet and still stands on a stage.
    if (auto beneath = GlobalVars::currentMenu; beneath && beneath.get() != this && beneath->stage())
        beneath->reactivateMenu();
}

// Confirms the morning's choice of followers and closes the sheet. When the hour, the knight or
// the followers do not fit, it only closes and leaves the clock alone.
void CharacterSheetMenu::readyNewDay() {
    if (leaving() || closing_ || endingGame_) return;
    if (auto knight = GlobalVars::myCharacterObject;
        knight && tomeOfTime::currentHour == tomeOfTime::newDayHour && knight->hasEntourage() > 0) {
        // Moving one hour past the start of the day is what ends assignmentMode, so the next
        // opening shows the normal row of tabs, beginning at Stats.
        tomeOfTime::addHours(1);
        knight->hoursPassed = 0;
        GlobalVars::lastCharacterSheetMenuVisited = kStatsPage;
    }
    closeSheet();
}

void CharacterSheetMenu::removeAssets() {
    if (focusListener_) {
        // The id is set to 0 afterwards, so running this again does not remove the listener a
        // second time.
        context().clock->removeFocusListener(focusListener_);
        focusListener_ = 0;
    }
    // The settings are saved whenever the sheet goes, whichever page was open and whether or not a
    // setting was changed.
    if (auto saves = context().saves.lock()) saves->saveSettings();
    cancelDrag();
    deactivateButtons();
    removeIcons();
    removeItemInfo();
    removeTrashCan();
    removeAssignment();
    disposeFigures();
    if (screenBG) {
        screenBG->removeFromParent(true);
        screenBG.reset();
    }
    // Last of all, because the pictures removed above were made in this pool.
    TexturePack::deleteTexturePack(kPool);
}

void CharacterSheetMenu::disposeFigures() {
    killHorse();
    if (myCharacter) {
        myCharacter->killMe();
        myCharacter.reset();
    }
}

void CharacterSheetMenu::killHorse() {
    if (!horse) return;
    horse->killMe();
    horse.reset();
}

// ---- Stats ----

void CharacterSheetMenu::skinBar(DrawnClip& clip, const std::string& bar, int frame, double current, double maximum) {
    // The path reaches the gradient inside the named bar. A clip without that child is left
    // untouched.
    ClipChild gradient = clip.child(bar + "/barGradient");
    if (!gradient.valid()) return;
    gradient.gotoAndStop(frame);
    // An empty bar is drawn with a scale of 0, so setWidth is given positive widths only.
    const double w = SheetTexts::barWidth(current, maximum);
    if (w <= 0) {
        gradient.setScaleX(0);
        return;
    }
    gradient.setWidth(w);
}

// drawScreen calls this only when both the shown record and the player's exist, hence the
// dereferences without a test. The four attributes and the large level number are not part of the
// picture; showStatNumbers lays them over it later.
void CharacterSheetMenu::fillStats(DrawnClip& clip) {
    const CharacterObject& r = *characterObject;
    const CharacterObject& player = *GlobalVars::myCharacterObject;
    writeText(clip, "goldText", snippets::addCommas(r.gold) + " gold");
    writeText(clip, "luckText", SheetTexts::number(r.luck) + " luck");
    writeText(clip, "healthText", SheetTexts::vitalText(r.currentHealth, r.maxHealth));
    skinBar(clip, "healthBar", kBarHealth, r.currentHealth, r.maxHealth);
    writeText(clip, "armourText", SheetTexts::vitalText(r.currentArmour, r.maxArmour));
    skinBar(clip, "armourBar", kBarArmour, r.currentArmour, r.maxArmour);
    writeText(clip, "repairQualityText", SheetTexts::number(r.repairQuality) + "%");
    writeText(clip, "staminaText", SheetTexts::vitalText(r.currentStamina, r.maxStamina));
    skinBar(clip, "staminaBar", kBarStamina, r.currentStamina, r.maxStamina);
    // Hunger, fatigue and stars are the player's, even on the opponent's sheet.
    writeText(clip, "hungerText", GlobalVars::myCharacterObject->changeHunger(0));
    // Called with a change of 0 for the sake of the text it returns, as with hunger just above.
    writeText(clip, "fatigueText", GlobalVars::myCharacterObject->changeFatigue(0));
    writeText(clip, "starsText", SheetTexts::number(player.stars));
    writeText(clip, "fireworkAvoidText", SheetTexts::chanceText(r.fireworkAvoidance, "Firework avoidance"));
    writeText(clip, "critChanceText", SheetTexts::chanceText(r.critChance, "Critical hit chance"));
    writeText(clip, "characterNameText", r.characterName);
    writeText(clip, "currentLevelText", SheetTexts::levelText(r.characterLevel, r.nickname, r.getTitle(true, true)));
    writeText(clip, "xpText", SheetTexts::xpText(r.currentXP, r.nextXP));
    skinBar(clip, "xpBar", kBarXp, r.currentXP, r.nextXP);
}

void CharacterSheetMenu::showStatNumbers() {
    // The timer has fired, so its id is forgotten and drawScreen will not try to cancel it.
    textTimeout = 0;
    if (!characterObject || viewPage != kStatsPage) return;
    const CharacterObject& r = *characterObject;
    // A grid of two by two: columns at x 92 and 237, rows at y 250 and 372.
    static constexpr StatNumber kNumbers[] = {
        {&CharacterObject::strength, &CharacterObject::baseStrength, 92, 250},
        {&CharacterObject::agility, &CharacterObject::baseAgility, 237, 250},
        {&CharacterObject::wits, &CharacterObject::baseWits, 92, 372},
        {&CharacterObject::vitality, &CharacterObject::baseVitality, 237, 372},
    };
    // Each number becomes a text field of its own on the stage; where none could be made, that
    // number is left out. changePage clears them through removeTextfields before the next page is
    // drawn.
    auto lay = [this](int value, std::uint32_t colour, int x, int y) {
        if (auto tf = addTextfield(SheetTexts::number(value), x, y, 50)) {
            tf->setColor(colour);
            addChild(tf);
        }
    };
    for (const StatNumber& n : kNumbers) lay(r.*n.value, SheetTexts::statColour(r.*n.value, r.*n.base), n.x, n.y);
    lay(r.characterLevel, SheetTexts::kWhite, 725, 486);
}

// ---- Armour ----

void CharacterSheetMenu::fillArmour(DrawnClip& clip) {
    const CharacterObject& r = *characterObject;
    for (const char* kind : kArmourKinds) {
        const std::string k(kind);
        // The record field named after the kind holds the number of the piece worn, and that
        // number finds the piece's name and armour.
        const Value info = tomeOfKnowledge::getArmourInfo(k, intField(r, k));
        // Only whether the piece has armour of its own goes on to the text, as 1 or 0. The amounts
        // shown come from the record, not from the piece's description.
        const double pieceMax = info.get("maxArmour").isNumber() ? info.get("maxArmour").toNumber() : 0;
        writeText(clip, k + "Text",
                  SheetTexts::armourText(stringOf(info.get("itemName")), pieceMax > 0 ? 1 : 0,
                                         intField(r, k + "CurrentArmour"), intField(r, k + "MaxArmour")));
    }
    const std::string equipped = r.equippedWeapon.value_or("");
    const Value weapon = tomeOfKnowledge::getWeaponInfo(equipped, r.weapon);
    const auto texts =
        SheetTexts::weaponTexts(stringOf(weapon.get("itemName")), toInt32(weapon.get("itemLevel").toNumber()),
                                toInt32(weapon.get("damage").toNumber()), stringOf(weapon.get("bonusPenalty")),
                                r.damage, r.strength, r.weaponEnchanted);
    writeText(clip, "weaponTextA", texts.a);
    writeText(clip, "weaponTextB", texts.b);
    if (GlobalVars::myCharacterObject->hasInventory())
        doProTip(ProTips::ABOUT_EQUIPMENT_SCREEN, kEquipmentTip, 1, kTipTicks, 680, 260);
}

void CharacterSheetMenu::addWeaponButtons() {
    const CharacterObject& r = *characterObject;
    // On an opponent's sheet, with the lance in hand or while the knight is busy, all four buttons
    // are hidden; switchWeapon refuses the same cases.
    const bool none = !isPlayersRecord() || r.equippedWeapon.value_or("") == "lance" || r.busy;
    for (const WeaponButton& w : kWeaponButtons) {
        removeButton(w.button);
        // The picture shows the icon of the button's first name; it is tapped by its own name.
        auto b = DuzarButton::create(std::string(w.icon), "roundIcons", clickHandlerFn(), DuzarButton::INVENTORY);
        b->setName(w.button);
        b->setPosition(w.x, w.y);
        addChild(b);
        buttons_.push_back(b);
        const std::string kind(w.kind);
        // The club is offered even when its number is 0. A sword, axe or bow with number 0 is one
        // the knight does not have, so its button is hidden.
        const bool missing = kind != "club" && intField(r, kind) == 0;
        if (none || missing) hideButton(*b);
    }
}

void CharacterSheetMenu::switchWeapon(const std::string& kind) {
    if (!characterObject || !isPlayersRecord() || characterObject->busy) return;
    CharacterObject& r = *characterObject;
    // Taking up the weapon already in hand is turned away, since in the branch without a figure it
    // would become its own backup.
    if (r.equippedWeapon.value_or("") == kind || r.equippedWeapon.value_or("") == "lance") return;
    if (myCharacter) {
        // The figure changes the record as well as its dress, so nothing more is written here.
        myCharacter->switchWeapon(kind);
    } else {
        // No figure to dress: the record changes hands alone.
        r.backupEquippedWeapon = r.equippedWeapon;
        // The weapon in hand must be copied to the backup before the lines below overwrite it.
        r.backupEquippedWeaponNum = r.weapon;
        r.equippedWeapon = kind;
        r.weapon = intField(r, kind);
        const std::optional<Value> enchant = CharacterObject::fieldTable().get(r, kind + "Enchanted");
        // A missing enchantment or one that is not text counts as "none".
        r.weaponEnchanted = enchant && enchant->isString() ? enchant->asString() : "none";
        r.getCurrentStats(false);
    }
    // Draws the page again so that the weapon texts fit the new weapon.
    changePage(std::string(kArmourPage));
}

// ---- Misc ----

void CharacterSheetMenu::fillMisc(DrawnClip& clip) {
    const CharacterObject& r = *characterObject;
    // Each filling of the page makes a new horse, so an earlier one must go first or two would
    // stand there.
    killHorse();
    // Owning a horse and having its record are two separate facts; both are needed to describe it.
    // The flag without a record is traced and shown as no horse.
    if (r.ownsHorse && r.horseObject) {
        const HorseObject& h = *r.horseObject;
        writeText(clip, "horseNameText", SheetTexts::horseName(h.characterName));
        writeText(clip, "horseDescriptionText",
                  SheetTexts::horseDescription(Value(h.age), h.skinColorName, h.horseType));
        if (auto maker = figureMaker().lock()) horse = maker->horse(h);
        if (horse) {
            if (auto d = horse->display()) {
                // The negative scale turns the horse to face the other way, at half its size in
                // both directions.
                d->setScaleX(-0.5);
                d->setScaleY(0.5);
                d->setPosition(630, 450);
                // Made a child of the sheet already here, before the page picture is placed;
                // drawScreen goes by that parent when it raises the horse over the items.
                addChild(d);
            }
        }
    } else {
        if (r.ownsHorse) Trace::line("CharacterSheetMenu: the knight owns a horse but has no horse record");
        writeText(clip, "horseNameText", "You have no horse.");
        writeText(clip, "horseDescriptionText", "Visit the stables.");
    }
    writeText(clip, "miscStatsText", SheetTexts::careerText(SheetTexts::careerOf(*GlobalVars::myCharacterObject)));
    // The jousting items rest on the page's own (unseen) marks.
    invLocsArray = slotPlaces(clip);
}

// ---- Settings ----

void CharacterSheetMenu::fillSettings(DrawnClip& clip) {
    if (!GlobalVars::myCharacterObject) writeText(clip, "settingsText", "Adjust the Game Settings");
}

// ---- Items and Entourage ----

std::string CharacterSheetMenu::inventoryKind() const { return viewPage == kEntouragePage ? "entourage" : "battle"; }

void CharacterSheetMenu::fillInventory(DrawnClip& clip, const std::string& kind) {
    const CharacterObject& player = *GlobalVars::myCharacterObject;
    // The field name is put together from the kind: "battle" reads maxBattleEquippedSlots,
    // "entourage" reads maxEntourageEquippedSlots. The count comes from the player's record,
    // whichever record is shown.
    const int open = InventoryDrops::openCount(
        static_cast<double>(intField(player, "max" + snippets::firstToUpper(kind) + "EquippedSlots")));
    invLocsArray = slotPlaces(clip);
    for (int i = 0; i < kSlotMarks; ++i) {
        // A slot without a mark in the clip has nothing to show as open or locked.
        if (!invLocsArray[static_cast<std::size_t>(i)]) continue;
        clip.child("inv" + std::to_string(i))
            .gotoAndStop(InventoryDrops::slotIsOpen(i, open) ? kOpenFrame : kLockedFrame);
    }
    if (kind == "battle") {
        writeText(clip, "equippedItemsTextA", "Equipped items");
        writeText(clip, "equippedItemsTextB", "Drag items here to equip them for battle.");
        writeText(clip, "backpackTextA", "Backpack items");
    } else if (player.hasEntourage() > 1) {
        writeText(clip, "equippedItemsTextA", "Who will join you today?");
        writeText(clip, "equippedItemsTextB", "Drag followers' icons here to hire them.");
        writeText(clip, "backpackTextA", "Followers at the tavern");
    } else {
        // Reached with one follower or none; the hiring texts above need more than one.
        writeText(clip, "equippedItemsTextA", "Followers in your entourage");
        writeText(clip, "equippedItemsTextB", "Only the squire is following you.");
        writeText(clip, "backpackTextA", "Look for others at the tavern or on quests.");
    }
    addTrashCan();
    if (kind == "battle" && GlobalVars::lastMenuName == MenuName::KING_GIFT_MENU)
        doProTip(ProTips::ABOUT_BATTLE_INV_SCREEN, kBattleInvTip, 2, kTipTicks, 100, 240);
}

void CharacterSheetMenu::addTrashCan() {
    removeTrashCan();
    // Set before the picture is made, so dropIcon still has a place for sales when the picture
    // fails.
    trashAt_ = {GlobalVars::stageW - kTrashFromRight, GlobalVars::stageH - kTrashFromBottom};
    DrawnClip clip = DrawnClip::make("TrashCanMC");
    try {
        trashCan_ = Assets::convertToImage(clip, kPool, "trashCanImage");
    } catch (const std::exception& e) {
        Trace::line(std::string("CharacterSheetMenu: no trash can (") + e.what() + ")");
        return;
    }
    trashCan_->setPosition(trashAt_.x, trashAt_.y);
    addChild(trashCan_);
}

void CharacterSheetMenu::removeTrashCan() {
    if (!trashCan_) return;
    trashCan_->removeFromParent(true);
    trashCan_.reset();
}

// Lays one icon for each item in the player's list, at the place with the same index. The fill
// functions must have set invLocsArray for the page first. Empty entries, entries that are not
// objects, item number 0 and slots without a mark are passed over without shifting the others.
void CharacterSheetMenu::layIcons(const std::string& kind, bool draggable) {
    removeIcons();
    const CharacterObject& player = *GlobalVars::myCharacterObject;
    const std::optional<Value> list = CharacterObject::fieldTable().get(player, kind + "Inventory");
    if (!list || !list->isArray()) return;
    const std::size_t n = list->length();
    if (n > static_cast<std::size_t>(kSlotMarks)) Trace::once("CharacterSheetMenu: an inventory longer than its slots");
    for (std::size_t i = 0; i < n && i < invLocsArray.size(); ++i) {
        const Value entry = list->at(i);
        if (entry.isNullish()) continue;
        if (!entry.isObject()) {
            Trace::line("CharacterSheetMenu: slot " + std::to_string(i) + " of the " + kind +
                        " inventory holds no item");
            continue;
        }
        const Value num = entry.get("itemNum");
        const int itemNum = num.isNumber() ? toInt32(num.toNumber()) : 0;
        if (itemNum == 0) continue;
        const auto& place = invLocsArray[i];
        if (!place) continue;
        const Value qtyValue = entry.get("currentQty");
        const int qty = qtyValue.isNumber() ? toInt32(qtyValue.toNumber()) : 0;
        // The click does nothing on purpose: taking up an icon is handled by the touch listener
        // below.
        auto icon = DuzarButton::create(
            std::to_string(itemNum), kind + "Icons", [](const Touch&) {}, DuzarButton::INVENTORY, qty);
        icon->invType = kind;
        icon->itemNum = itemNum;
        // itemPos is the index in the record's list, and startX and startY are the icon's home.
        // The three must change together whenever the icon gets another slot.
        icon->itemPos = static_cast<int>(i);
        icon->startX = place->x;
        icon->startY = place->y;
        icon->setPosition(place->x, place->y);
        addChild(icon);
        icons_.push_back(icon);
        if (!draggable) continue;
        // The listener is kept by the icon, so a strong pointer to the icon in it would keep the
        // icon alive for good.
        std::weak_ptr<DuzarButton> weakIcon = icon;
        std::weak_ptr<CharacterSheetMenu> weak = weakSelfAs<CharacterSheetMenu>();
        icon->addEventListener(
            TouchEvent::TOUCH,
            [weak, weakIcon](Event& e) {
                auto m = weak.lock();
                auto b = weakIcon.lock();
                TouchEvent* te = e.asTouchEvent();
                if (!m || !b || !te || m->tornDown()) return;
                for (const Touch* t : te->getTouches(b.get())) m->onIconTouch(b, *t);
            },
            icon);
    }
}

void CharacterSheetMenu::removeIcons() {
    auto old = std::move(icons_);
    icons_.clear();
    for (const auto& icon : old) {
        // A glide still under way would go on moving an icon that has left the sheet.
        BTween::removeTargetFromCue(icon);
        icon->dragging = false;
        icon->removeFromParent(true);
    }
    // With its icon gone the drag is over; otherwise a later touch could be measured against the
    // old finger's id.
    dragged_.reset();
    dragTouch_ = -1;
}

// Called when an icon is taken up. The card is not removed by the drop: it stays until another
// icon is touched, the page changes or the sheet goes.
void CharacterSheetMenu::showItemInfo(const DuzarButton& icon) {
    removeItemInfo();
    const Value info = tomeOfKnowledge::getItemInfo(icon.invType.value_or("battle"), icon.itemNum, 0);
    DrawnClip clip = DrawnClip::make("InvItemInfoMC");
    writeText(clip, "headingText", stringOf(info.get("itemName")));
    writeText(clip, "mainText", stringOf(info.get("description")));
    // Every card is stored under the same name, so the earlier picture has to go before the new
    // one is made.
    TexturePack::deleteTexturePack(kPool, "InvItemInfoImage");
    try {
        infoPanel_ = Assets::convertToImage(clip, kPool, "InvItemInfoImage");
    } catch (const std::exception& e) {
        Trace::line(std::string("CharacterSheetMenu: no item card (") + e.what() + ")");
        return;
    }
    infoPanel_->setPosition(kInfoX, kInfoY);
    addChild(infoPanel_);
}

void CharacterSheetMenu::removeItemInfo() {
    if (!infoPanel_) return;
    infoPanel_->removeFromParent(true);
    infoPanel_.reset();
}

void CharacterSheetMenu::addAssignment(bool withTopRow) {
    removeAssignment();
    removeButton(std::string(ButtonName::CHARACTER_SHEET));
    // The old "Ready" goes once the new one stands, so its picture is not drawn again.
    std::vector<ButtonPtr> oldReady;
    // The old "Ready" is taken out of the list by hand, so the removal by name inside addButton
    // does not find it and end it too early.
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if ((*it)->name() == ButtonName::YES) {
            oldReady.push_back(*it);
            it = buttons_.erase(it);
        } else {
            ++it;
        }
    }
    auto ready =
        pinToRightEdge(addButton(std::string(ButtonName::YES), "Ready", DuzarButton::ROUND, 0, kTopRowY), kCloseInset);
    ready->setAlpha(1);
    for (const auto& b : oldReady) b->removeFromParent(true);
    // With a single follower there is nobody to choose, so only "Ready" appears and the overlay is
    // left out.
    if (GlobalVars::myCharacterObject->hasEntourage() > 1) {
        DrawnClip clip = DrawnClip::make("AssignFollowersMC");
        clip.child("headingText").setText("");
        clip.child("mainText").setText("");
        try {
            assignOverlay_ = Assets::convertToImage(clip, kPool, "assignFollowersMC");
        } catch (const std::exception& e) {
            Trace::line(std::string("CharacterSheetMenu: no morning overlay (") + e.what() + ")");
        }
        if (assignOverlay_) {
            assignOverlay_->setPosition(kAssignX, kAssignY);
            // Over the page picture, under the icons.
            const int below = screenBG && screenBG->parent() == this ? getChildIndex(screenBG.get()) + 1 : 0;
            addChildAt(assignOverlay_, below);
        }
    }
    // Outside the morning the top row puts "Return" in the place of "Ready" (a page being drawn
    // lays its row afterwards).
    if (withTopRow && !assignmentMode() && !endingGame_) {
        addTopRow();
        if (viewPage == kArmourPage) addWeaponButtons();
    }
}

// Takes away the overlay only. The "Ready" button is in buttons_ and goes with the other buttons.
void CharacterSheetMenu::removeAssignment() {
    if (assignOverlay_) {
        assignOverlay_->removeFromParent(true);
        assignOverlay_.reset();
    }
}

// Follows one drag from touch to drop. dragged_ names the icon and dragTouch_ the finger; later
// phases count only when both match, so a second finger can neither move nor drop the icon.
void CharacterSheetMenu::onIconTouch(const std::shared_ptr<DuzarButton>& icon, const Touch& touch) {
    if (leaving() || endingGame_) return;
    switch (touch.phase()) {
        case TouchPhase::Began: {
            // One drag at a time: a second finger on another icon does nothing.
            if (!dragged_.expired()) return;
            dragged_ = icon;
            dragTouch_ = touch.id();
            // An icon caught while gliding home would be pulled on by its tween, and one caught
            // while still shrunk would keep that size, so both are undone.
            BTween::removeTargetFromCue(icon);
            icon->setScale(1);
            icon->dragging = true;
            // Raised over the other icons (the card, texts and buttons stay above).
            int top = getChildIndex(icon.get());
            // Finds the highest index among the icons: with icons at 4, 5 and 6, taking the one at
            // 4 moves it to 6.
            for (const auto& other : icons_) top = std::max(top, getChildIndex(other.get()));
            addChildAt(icon, top);
            showItemInfo(*icon);
            break;
        }
        case TouchPhase::Moved: {
            if (dragged_.lock() != icon || touch.id() != dragTouch_) return;
            const Point p = touch.getLocation(this);
            // Puts the icon's middle under the finger: a touch at 300, 200 with an icon 60 by 60
            // gives 270, 170.
            icon->setPosition(p.x - icon->width() / 2, p.y - icon->height() / 2);
            break;
        }
        case TouchPhase::Ended: {
            if (dragged_.lock() != icon || touch.id() != dragTouch_) return;
            dropIcon(icon);
            break;
        }
    }
}

void CharacterSheetMenu::dropIcon(const std::shared_ptr<DuzarButton>& icon) {
    // The drag ends before the drop is worked out, so tabs and other icons answer again whatever
    // the outcome.
    dragged_.reset();
    dragTouch_ = -1;
    auto knight = GlobalVars::myCharacterObject;
    const std::string kind = icon->invType.value_or("battle");
    std::vector<InventoryDrops::Icon> places;
    std::size_t me = 0;
    // The places are listed in the order of icons_, which is why the outcome's other icon can be
    // used as an index into icons_.
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (icons_[i] == icon) me = i;
        places.push_back({icons_[i]->itemPos, {icons_[i]->x(), icons_[i]->y()}});
    }
    // An icon that is not in the list leaves me at 0, so the last comparison is needed to tell it
    // from the real first icon. It then goes home with the record unchanged.
    if (!knight || me >= icons_.size() || icons_[me] != icon) {
        sendHome(icon, false);
        return;
    }
    std::optional<Value> list = CharacterObject::fieldTable().get(*knight, kind + "Inventory");
    const int open = InventoryDrops::openCount(
        static_cast<double>(intField(*knight, "max" + snippets::firstToUpper(kind) + "EquippedSlots")));
    const int last = intField(*knight, "max" + snippets::firstToUpper(kind) + "InventorySlots");
    const auto outcome = InventoryDrops::decide(places, me, invLocsArray, open, last, trashAt_);
    // Measured now, because a swap or a move gives the icon a new home and the distance would then
    // be to the wrong place.
    const double fromStart = snippets::findDistance(icon->x(), icon->y(), icon->startX, icon->startY);
    bool placed = false;
    switch (outcome.kind) {
        case InventoryDrops::Kind::Swap: {
            auto other = icons_[static_cast<std::size_t>(outcome.other)];
            // The other icon jumps to its new home at once; a glide from an earlier drop would
            // carry it back to the old one.
            BTween::removeTargetFromCue(other);
            other->setScale(1);
            // The other icon's home and slot are kept aside, since the next lines overwrite them
            // before the dragged icon can take them over.
            const double ox = other->startX, oy = other->startY;
            const int otherSlot = other->itemPos;
            other->startX = icon->startX;
            other->startY = icon->startY;
            other->setPosition(other->startX, other->startY);
            other->itemPos = icon->itemPos;
            // The list is changed while the dragged icon still has its old slot number; after the
            // reassignment below, both numbers would be the same.
            if (list) InventoryDrops::exchange(*list, icon->itemPos, otherSlot);
            icon->startX = ox;
            icon->startY = oy;
            icon->itemPos = otherSlot;
            placed = true;
            break;
        }
        // Returns at once: the sold icon has left the sheet, so it must not be sent home, and sell
        // recomputes the stats itself.
        case InventoryDrops::Kind::Sale: sell(icon); return;
        case InventoryDrops::Kind::Move: {
            const auto& to = invLocsArray[static_cast<std::size_t>(outcome.slot)];
            // Exchanging with the receiving slot also covers an empty one: the item goes there and
            // the old slot takes over what was in it.
            if (list) InventoryDrops::exchange(*list, icon->itemPos, outcome.slot);
            // An icon already resting on the receiving slot would be swapped above; none lies there.
            icon->startX = to->x;
            icon->startY = to->y;
            icon->itemPos = outcome.slot;
            placed = true;
            break;
        }
        case InventoryDrops::Kind::Home: break;
    }
    if (placed) knight->getCurrentStats(false);
    // A plain tap sends the icon back without the shrink; it is shown after a change of slot or a
    // drag longer than kSmallShrinkFrom.
    sendHome(icon, placed || fromStart > kSmallShrinkFrom);
    if (viewPage == kEntouragePage && tomeOfTime::currentHour == tomeOfTime::newDayHour && knight->hasEntourage() > 1)
        addAssignment(true);
}

// Glides the icon to startX and startY, so a caller that gives it a new slot must set these first.
// The shrink starts at kDropScale and ends at full size.
void CharacterSheetMenu::sendHome(const std::shared_ptr<DuzarButton>& icon, bool shrink) {
    icon->dragging = false;
    BTween::removeTargetFromCue(icon);
    auto glide = BTween::create(icon, kGlideTicks, BTween::EASE_OUT);
    glide->moveTo(icon->startX, icon->startY);
    if (shrink) glide->scaleFromTo(kDropScale, 1);
    glide->start();
}

// Ends a drag as if it had not begun: the icon jumps to its home without a glide and the record's
// list is not touched. With no drag under way it does nothing, so the ways out call it freely.
void CharacterSheetMenu::cancelDrag() {
    auto icon = dragged_.lock();
    dragged_.reset();
    dragTouch_ = -1;
    if (!icon) return;
    BTween::removeTargetFromCue(icon);
    icon->dragging = false;
    icon->setScale(1);
    icon->setPosition(icon->startX, icon->startY);
}

// Needs a loaded knight, which dropIcon has checked before it asks for a decision.
void CharacterSheetMenu::sell(const std::shared_ptr<DuzarButton>& icon) {
    auto knight = GlobalVars::myCharacterObject;
    const std::string kind = icon->invType.value_or("battle");
    std::optional<Value> list = CharacterObject::fieldTable().get(*knight, kind + "Inventory");
    const Value entry = list ? list->at(static_cast<std::size_t>(std::max(0, icon->itemPos))) : Value::null();
    // Only the entry under the dragged icon is sold, and only when it is still that item.
    const bool same = entry.isObject() && entry.get("itemNum").isNumber() &&
                      toInt32(entry.get("itemNum").toNumber()) == icon->itemNum;
    // A price below 0 is raised to 0, so a sale cannot cost gold. The price is read from the entry
    // here, before clear empties the slot further down.
    const std::int32_t price = same ? std::max<std::int32_t>(0, InventoryDrops::salePrice(entry)) : 0;
    if (auto s = GlobalVars::gameSounds) s->playSound("goldcoins");
    if (same) knight->addGold(price);
    icon->dragging = false;
    icon->removeFromParent(true);
    // The icon must also leave this list, or later drops would still count its slot as taken.
    icons_.erase(std::remove(icons_.begin(), icons_.end(), icon), icons_.end());
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addParticle(kConfettiImage, trashAt_.x, trashAt_.y, PEXParticles::CONFETTI, kConfettiSeconds);
    if (same && list) InventoryDrops::clear(*list, icon->itemPos);
    knight->getCurrentStats(false);
}

// ---- Scripts ----

std::vector<std::string> CharacterSheetMenu::fieldNames() const {
    // The names of the base menu come first. Each name added here has its branch in getField, and
    // a new one needs both.
    std::vector<std::string> names = BaseMenu::fieldNames();
    for (const char* n : {"viewPage", "characterObject", "invLocsArray", "assignmentMode", "icons", "textTimeout",
                          "statNumbers", "captions", "buttonPlaces", "horse"})
        names.emplace_back(n);
    return names;
}

// Lists and tables are built anew for each question, so they show the sheet at that moment and
// changing them does not change it. A name not handled here is passed to the base menu.
std::optional<Value> CharacterSheetMenu::getField(std::string_view name) const {
    if (name == "viewPage") return Value(viewPage);
    if (name == "characterObject")
        return characterObject ? Value(std::static_pointer_cast<ValueObject>(characterObject)) : Value::null();
    if (name == "assignmentMode") return Value(assignmentMode());
    if (name == "textTimeout") return Value(static_cast<double>(textTimeout));
    if (name == "horse") {
        // The horse figure while it stands on the sheet.
        auto d = horse ? horse->display() : nullptr;
        return d && d->parent() == this ? Value(std::static_pointer_cast<ValueObject>(d)) : Value::null();
    }
    if (name == "statNumbers") {
        Value list = Value::array();
        for (const auto& c : children()) {
            const auto* box = dynamic_cast<const TextField*>(c.get());
            // rfind from position 0 tests whether the name begins with "bmpFont", which picks the
            // number fields out of all the children.
            if (box && box->name().rfind("bmpFont", 0) == 0) list.push(Value(box->text()));
        }
        return list;
    }
    if (name == "captions") {
        Value captions = Value::object();
        // Hidden buttons are listed too, since hiding does not take them out of buttons_.
        for (const auto& b : buttons_) captions.set(b->name(), Value(b->buttonText()));
        return captions;
    }
    if (name == "buttonPlaces") {
        Value places = Value::object();
        for (const auto& b : buttons_) {
            Value at = Value::object();
            at.set("x", Value(b->x()));
            at.set("y", Value(b->y()));
            places.set(b->name(), at);
        }
        return places;
    }
    if (name == "invLocsArray") {
        Value list = Value::array();
        for (const auto& p : invLocsArray) {
            if (!p) {
                // The null keeps the index in this list equal to the slot number.
                list.push(Value::null());
                continue;
            }
            Value point = Value::object();
            point.set("x", Value(p->x));
            point.set("y", Value(p->y));
            list.push(point);
        }
        return list;
    }
    if (name == "icons") {
        Value list = Value::array();
        for (const auto& icon : icons_) {
            Value row = Value::object();
            row.set("name", Value(icon->name()));
            row.set("itemNum", Value(icon->itemNum));
            row.set("itemPos", Value(icon->itemPos));
            // A missing type is reported as empty text here, while dropIcon and sell treat it as
            // "battle".
            row.set("invType", Value(icon->invType.value_or("")));
            row.set("startX", Value(icon->startX));
            row.set("startY", Value(icon->startY));
            row.set("x", Value(icon->x()));
            row.set("y", Value(icon->y()));
            row.set("scale", Value(icon->scaleX()));
            row.set("dragging", Value(icon->dragging));
            list.push(row);
        }
        return list;
    }
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(CharacterSheetMenu)
