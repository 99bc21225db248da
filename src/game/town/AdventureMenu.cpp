/*
 * Runs the outdoor hub screen: it draws a background chosen by the knight's current hour, builds a
 * row of five buttons and turns a click into a change of menu. setupScreen() sets the order,
 * picture first and buttons after it. Two tables drive the rest: kPlaces says which buttons are
 * made, and kRoads says what a clicked name costs and where it leads. The button's name is the
 * only link between them, so a new place needs a row in both.
 */
#include "game/town/AdventureMenu.h"

#include <algorithm>
#include <exception>

#include "game/characters/BattleTypes.h"
#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/town/PictureRef.h"
#include "game/widgets/FoodSleepPanel.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// The member pointer tells activateButtons() which field of the screen keeps the finished button.
struct Place {
    std::shared_ptr<DuzarButton> AdventureMenu::*button;
    std::string_view icon;  // also the button's name
    std::string_view label;
};

constexpr Place kPlaces[] = {
    {&AdventureMenu::buttonSleep, ButtonName::SLEEP, "Camping"},
    {&AdventureMenu::buttonFish, ButtonName::FISH, "Fishing"},
    {&AdventureMenu::buttonJoust, ButtonName::JOUST, "Jousting"},
    {&AdventureMenu::townButton, ButtonName::EXIT, "Town"},
    {&AdventureMenu::buttonCastle, ButtonName::CASTLE, "Castle"},
};

// Where each name leads, the hours it costs first and what it sets first. The last three names
// belong to no button here.
struct Road {
    std::string_view name;
    int hours;
    std::string_view to;  // empty: no navigation
};

// A click on FISH, for example, adds 1 hour and then goes to FISHING_MENU. The first row whose
// name matches is the one used.
constexpr Road kRoads[] = {
    {ButtonName::SLEEP, 0, MenuName::SLEEP_MENU},
    {ButtonName::FISH, 1, MenuName::FISHING_MENU},
    {ButtonName::JOUST, 3, MenuName::BATTLE_INTRO_MENU},
    {ButtonName::EXIT, 1, MenuName::TOWN_MENU},
    {ButtonName::CASTLE, 1, MenuName::CASTLE_MENU},
    {ButtonName::BUY_BOW, 3, MenuName::BATTLE_INTRO_MENU},
    {ButtonName::NOBLE_DEED, 1, ""},
    {ButtonName::QUEST, 12, MenuName::QUEST_MENU},
};

}  // namespace

void AdventureMenu::setupScreen() {
    // Without a knight nothing is drawn or activated; the screen only asks to move on to the main
    // menu.
    if (!GlobalVars::myCharacterObject) {
        Trace::line("outdoor hub: no knight; to the title screen");
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::ADVENTURE_MENU));
        return;
    }
    drawScreen();
    activateButtons();
    addWeatherSheets();
    showFoodSleepPanel();
}

void AdventureMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    const auto knight = GlobalVars::myCharacterObject;
    // setupScreen() has already turned away a missing knight, but a direct call without one still
    // draws, reading the hour as 0.
    int hour = knight ? knight->currentHour : 0;
    if (hour < 0 || hour > 23) {
        Trace::line("outdoor hub: the record's hour " + std::to_string(hour) + " is no hour; read as the nearest");
        hour = std::clamp(hour, 0, 23);
    }
    // Hours 0 and 1 share frame 1; from there to 23 the frame equals the hour.
    const int frame = std::max(hour, 1);
    try {
        DrawnClip clip = DrawnClip::make("QuestImage");
        screenBG = Assets::convertToImage(clip, section, "screenImage", frame, frame);
    } catch (const std::exception& e) {
        // A picture that fails to draw is traced and left out, and setupScreen() still goes on to
        // the buttons.
        Trace::line("outdoor hub: QuestImage not drawn: " + std::string(e.what()));
        screenBG.reset();
    }
    // Scripts read this field, so it tells them 0 when there is no picture to show.
    pictureFrame = screenBG ? frame : 0;
    if (!screenBG) return;
    screenBG->setName("screenImage");
    scaleBackground(*screenBG);
    // Index 0 puts the picture beneath whatever the screen already holds.
    addChildAt(screenBG, 0);
}

void AdventureMenu::activateButtons() {
    // Clearing the old buttons first lets this method run again without leaving a second set on
    // the screen. It comes before the leaving test, so a screen on its way out ends up with none.
    deactivateButtons();
    if (leaving() || tornDown()) return;
    activateCharSheetButton();
    // The row's starting point and counters are reset before any button is made, and
    // alignCircleButtons() runs only once all five are children of the screen.
    buttonPosX = GlobalVars::stageWC + 50;
    buttonPosY = GlobalVars::stageH - 62;
    buttonXCounter = 0;
    totalButtons = 0;
    for (const Place& p : kPlaces) {
        auto b = DuzarButton::create(std::string(p.icon), std::string(p.label), clickHandlerFn());
        // clickHandler() finds the road by this name, so it must equal a name in kRoads.
        b->setName(std::string(p.icon));
        addChild(b);
        this->*p.button = std::move(b);
    }
    alignCircleButtons();
}

void AdventureMenu::deactivateButtons() {
    // Covers the two buttons that are never made here as well; an empty pointer skips the removal.
    for (auto member : {&AdventureMenu::buttonSleep, &AdventureMenu::buttonFish, &AdventureMenu::buttonJoust,
                        &AdventureMenu::townButton, &AdventureMenu::buttonCastle, &AdventureMenu::buttonArchery,
                        &AdventureMenu::buttonNobleDeed}) {
        // The local pointer keeps the button alive while its tweens and its place in the display
        // tree are removed, with the member already empty.
        if (auto b = std::move(this->*member)) {
            BTween::removeTargetFromCue(b);
            b->removeFromParent(true);
        }
        (this->*member).reset();
    }
}

void AdventureMenu::clickHandler(const Touch& touch) {
    // buttonClicked lets one click through: a second tap before the screen has gone would
    // otherwise add the hours again.
    if (isFaceDimmed(touch) || buttonClicked || leaving()) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    for (const Road& r : kRoads) {
        if (name != r.name) continue;
        // Set only once a road matches, so a touch on something with another name leaves the
        // buttons working.
        buttonClicked = true;
        auto knight = GlobalVars::myCharacterObject;
        // The record is changed before the hours are added and the navigation starts, so the
        // battle type is in place when the next menu is asked for.
        if (knight && r.name == ButtonName::SLEEP) knight->sleepQuality = 2;
        if (knight && r.name == ButtonName::JOUST) knight->battleType = std::string(BattleTypes::JOUSTING);
        if (knight && r.name == ButtonName::BUY_BOW) knight->battleType = std::string(BattleTypes::ARCHERY);
        if (r.hours > 0) tomeOfTime::addHours(r.hours);
        if (!r.to.empty()) navMenuTo(std::string(r.to), std::string(MenuName::ADVENTURE_MENU));
        return;
    }
}

void AdventureMenu::removeAssets() {
    if (foodSleepPanel) {
        // The member is emptied before close() runs, so code reached from there finds no panel to
        // close a second time.
        auto p = std::move(foodSleepPanel);
        foodSleepPanel.reset();
        p->close();
    }
    screenBG.reset();
    ShopMenu::removeAssets();
}

std::vector<std::string> AdventureMenu::fieldNames() const {
    // The hub shows scripts the screen base's fields and its own, not the shop's it never uses.
    std::vector<std::string> names = BaseMenu::fieldNames();  // NOLINT(bugprone-parent-virtual-call)
    // Each name listed here has its branch in getField(); keep the two in step when adding a
    // field.
    names.insert(names.end(), {"buttonSleep", "buttonFish", "buttonJoust", "buttonExit", "buttonCastle",
                               "buttonArchery", "buttonNobleDeed", "screenBG", "pictureFrame"});
    return names;
}

std::optional<Value> AdventureMenu::getField(std::string_view name) const {
    if (name == "buttonSleep") return pictureRef(buttonSleep);
    if (name == "buttonFish") return pictureRef(buttonFish);
    if (name == "buttonJoust") return pictureRef(buttonJoust);
    // Scripts see townButton under the name buttonExit, so both names must be kept when either
    // side is changed.
    if (name == "buttonExit") return pictureRef(townButton);
    if (name == "buttonCastle") return pictureRef(buttonCastle);
    if (name == "buttonArchery") return pictureRef(buttonArchery);
    if (name == "buttonNobleDeed") return pictureRef(buttonNobleDeed);
    if (name == "screenBG") return pictureRef(screenBG);
    if (name == "pictureFrame") return Value(pictureFrame);
    return BaseMenu::getField(name);  // NOLINT(bugprone-parent-virtual-call): as fieldNames()
}

}  // namespace gld

GLD_REGISTER_SCREEN(AdventureMenu)
