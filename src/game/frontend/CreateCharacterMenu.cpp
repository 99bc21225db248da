/*
 * Edits the appearance fields of the shared knight record and shows each change on a figure made
 * from that record. Setup draws the background, then the buttons, then the colour picker, which is
 * placed from one of those buttons, then the figure, which is slotted in just above the
 * background. A click on an arrow or "Random" changes the record at once and redraw brings the
 * figure in line with it. A paint button instead hands over to the picker, and getReturnedColor
 * ends that exchange. The save service is called only when the player leaves by "Ready" or
 * "TA-DAH!".
 */
#include "game/frontend/CreateCharacterMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharactersScript.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/frontend/ColorPickerMC.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"

namespace gld {

// Overshoot is not carried over: the result lands exactly on the opposite end. With low 0 and top
// 5, 5 + 1 = 6 gives 0, 0 - 1 gives 5, and 4 + 3 = 7 also gives 0. A value already out of range is
// brought back to an end the same way.
int CreateCharacterMenu::stepped(int value, int step, int low, int top) {
    const int v = value + step;
    if (v > top) return low;
    if (v < low) return top;
    return v;
}

CreateCharacterMenu::CreateCharacterMenu(ScreenContext context) : BaseMenu(std::move(context)) {}

CreateCharacterMenu::~CreateCharacterMenu() = default;

// Read from the global on each call, so a replaced record is picked up. It can be null, which is
// why the edit methods test it first.
std::shared_ptr<CharacterObject> CreateCharacterMenu::knight() const { return GlobalVars::myCharacterObject; }

void CreateCharacterMenu::setupScreen() {
    // Cleared on each setup, so a script has to set it after the screen is up.
    viewBoss = false;
    GlobalVars::lastCharacterSheetMenuVisited = "";
    fadeIn(GlobalVars::lastMenuName == MenuName::NAME_CHARACTER_MENU ? "right" : "left");
    drawScreen();
    activateButtons();
    createColorPicker();
    createCharacter();
}

// Can be called again on a live screen, since the old background is taken off first. It must run
// before activateButtons and createColorPicker, because both read the creation_ value worked out
// here. A missing record counts as creation.
void CreateCharacterMenu::drawScreen() {
    section = "createCharacterMenu";
    const auto k = knight();
    creation_ = !k || k->introInProgress;
    if (screenBG) screenBG->removeFromParent(true);
    screenBG.reset();
    // A failure is logged and the editor goes on. With no background, createCharacter and
    // createBoss insert their figures at index 0 instead.
    try {
        DrawnClip bg = DrawnClip::make(creation_ ? "CreateCharacterImage" : "ShopImage");
        screenBG = Assets::convertToImage(bg, section, "screenImage");
        addChildAt(screenBG, 0);
        // Its right edge 12 units past the visible screen's.
        pinToScreen(screenBG, [](DisplayObject& bg, const Rectangle& v) {
            // Moves the picture by the gap between its present right edge and the wanted one. With
            // the visible right at 960, the picture's right at 900 and x at 0, x becomes 0 + 960 +
            // 12 - 900 = 72, which puts the edge at 972.
            bg.setX(bg.x() + v.right() + 12 - bg.getBounds(bg.parent()).right());
        });
        screenBG->setVisible(!viewBoss);
    } catch (const std::exception& e) {
        Trace::line("appearance editor: background not drawn: " + std::string(e.what()));
    }
    if (!creation_) doAchievement(Achievements::DAPPER_GENT);
}

// Removes the previous set first, so repeated calls never leave doubles. The check after that
// matters because the picker's answer also leads here, possibly when the screen is already on its
// way out.
void CreateCharacterMenu::activateButtons() {
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    // The name, not the icon, selects the branch in clickHandler. The short names such as "left"
    // and "yes" must therefore equal the ButtonName constants compared there.
    auto make = [this](std::string_view icon, const char* label, const char* name, double x, double y) {
        auto b = DuzarButton::create(std::string(icon), label, clickHandlerFn(), DuzarButton::ROUND);
        b->setName(name);
        b->setPosition(x, y);
        addChild(b);
        return b;
    };
    buttonFeaturesLeft = make(ButtonName::LEFT, "Features", "buttonFeaturesLeft", 100, 200);
    buttonFeaturesRight = make(ButtonName::RIGHT, "Features", "buttonFeaturesRight", 340, 200);
    if (creation_) buttonFeaturesPaint = make(ButtonName::PAINT, "Skin Color", "buttonFeaturesPaint", 220, 200);
    buttonHairLeft = make(ButtonName::LEFT, "Hair", "buttonHairLeft", 100, 320);
    buttonHairRight = make(ButtonName::RIGHT, "Hair", "buttonHairRight", 340, 320);
    buttonHairPaint = make(ButtonName::PAINT, "Hair Color", "buttonHairPaint", 220, 320);
    buttonFaceHairLeft = make(ButtonName::LEFT, "Beard", "buttonFaceHairLeft", 100, 440);
    buttonFaceHairRight = make(ButtonName::RIGHT, "Beard", "buttonFaceHairRight", 340, 440);
    if (creation_) {
        buttonRandomize = make(ButtonName::RANDOMIZE, "Random", "randomize", 220, 440);
        if (viewBoss) hideButton(*buttonRandomize);
        buttonLeft = make(ButtonName::LEFT, "Rename", "left", 600, 540);
    }
    // The x of 0 is only a starting value, as the button is then pinned to the right edge.
    buttonRight = pinToRightEdge(
        creation_ ? make(ButtonName::YES, "Ready", "yes", 0, 540) : make(ButtonName::EXIT, "TA-DAH!", "exit", 0, 540),
        60);
    // Kept for createColorPicker, which has to run after this to get its offset right.
    buttonSize = static_cast<int>(buttonRight->width());
}

// Each pointer is moved out before the button is removed, so the member is already empty during
// the removal while the local copy keeps the button alive. A new button must be added to this
// list, or it will stay on screen while the picker is open.
void CreateCharacterMenu::deactivateButtons() {
    removeTextfields();
    for (auto member :
         {&CreateCharacterMenu::buttonFeaturesLeft, &CreateCharacterMenu::buttonFeaturesRight,
          &CreateCharacterMenu::buttonFeaturesPaint, &CreateCharacterMenu::buttonHairLeft,
          &CreateCharacterMenu::buttonHairRight, &CreateCharacterMenu::buttonHairPaint,
          &CreateCharacterMenu::buttonFaceHairLeft, &CreateCharacterMenu::buttonFaceHairRight,
          &CreateCharacterMenu::buttonLeft, &CreateCharacterMenu::buttonRight, &CreateCharacterMenu::buttonRandomize}) {
        if (auto b = std::move(this->*member)) b->removeFromParent(true);
        (this->*member).reset();
    }
}

void CreateCharacterMenu::createColorPicker() {
    // There is no button to measure from if activateButtons returned early. doColorPicker copes
    // with the picker being absent.
    if (!buttonFeaturesLeft) return;
    // The menu owns the picker and the picker holds this callback, so a strong pointer here would
    // keep both alive for good.
    std::weak_ptr<BaseMenu> weak = weakSelf();
    colorPicker = ColorPickerMC::create(
        [weak](const std::string& part, std::uint32_t colour) {
            auto m = std::static_pointer_cast<CreateCharacterMenu>(weak.lock());
            if (m && !m->tornDown()) m->getReturnedColor(part, colour);
        },
        !creation_);
    // Goes half a button left and up from the button's position, then 50 higher. For a button 80
    // wide at (100, 200) the picker lands at (60, 110).
    const double half = buttonSize / 2.0;
    colorPicker->setPosition(buttonFeaturesLeft->x() - half, buttonFeaturesLeft->y() - half - 50);
    addChild(colorPicker);
}

// The buttons and the picker are already children by now, so inserting directly above the
// background keeps the figure beneath them.
void CreateCharacterMenu::createCharacter() {
    myCharacter = CharacterFigures::make(knight());
    if (auto shown = myCharacter ? myCharacter->displayObject() : nullptr) {
        shown->setPosition(kFigureX, kFigureY);
        addChildAt(shown, screenBG ? getChildIndex(screenBG.get()) + 1 : 0);
    }
    zoomCharacter();
    showFace();
}

// Each call heads for the same end state, so it can be repeated after any click. The first call
// lifts the figure from y 480 to 440; the negative scaleX mirrors it.
void CreateCharacterMenu::zoomCharacter(bool) {
    auto shown = myCharacter ? myCharacter->displayObject() : nullptr;
    if (!shown) return;
    auto t = BTween::create(shown, kZoomTicks, BTween::EASE_OUT);
    t->animate("scaleX", -1);
    t->animate("scaleY", 1);
    t->animate("y", kZoomedY);
    t->start();
}

// Stops at the ends instead of wrapping as stepped does: 0 becomes 1 and 16 becomes 15. An
// existing record is reused for the next legend, and one is created only the first time.
void CreateCharacterMenu::createBoss(int number) {
    bossNum = std::clamp(number, 1, kViewerLegends);
    auto record = boss.record() ? boss.record() : CharacterObject::create(false);
    if (auto shown = boss.show(bossNum, record)) {
        shown->setPosition(kLegendX, GlobalVars::stageH - kLegendFromBottom);
        shown->setScale(kLegendScale);
        addChildAt(shown, screenBG ? getChildIndex(screenBG.get()) + 1 : 0);
    }
    boss.pose("Standing");
}

// Zero in hair or facehair means none, so the bone is hidden. The helmet is hidden in every case,
// which leaves the head in view for editing.
void CreateCharacterMenu::showFace() {
    const auto k = knight();
    if (!myCharacter || !k) return;
    myCharacter->showBone("hair", k->hair != 0);
    myCharacter->showBone("facehair", k->facehair != 0);
    myCharacter->showBone("helmet", false);
}

// The bones are set after the skinning, so what is visible matches the record as it stands at the
// end.
void CreateCharacterMenu::redraw() {
    if (myCharacter) myCharacter->skinCharacter();
    showFace();
}

// The lowest value is 1, as there is no "none" for features. Hair and beard start at 0, so the
// bare look is part of their cycle.
void CreateCharacterMenu::changeFeatures(int step) {
    if (auto k = knight()) k->features = stepped(k->features, step, 1, tomeOfKnowledge::maxFeatures);
    redraw();
}

void CreateCharacterMenu::changeHair(int step) {
    if (auto k = knight()) k->hair = stepped(k->hair, step, 0, tomeOfKnowledge::maxHair);
    redraw();
}

void CreateCharacterMenu::changeFaceHair(int step) {
    if (auto k = knight()) k->facehair = stepped(k->facehair, step, 0, tomeOfKnowledge::maxFaceHair);
    redraw();
}

// With the buttons gone, no second edit can start while a colour is being chosen. They return
// through getReturnedColor; without a picker that call would never come, so they are put back
// here.
void CreateCharacterMenu::doColorPicker(const std::string& bodyPart, bool skinPalette) {
    deactivateButtons();
    if (colorPicker) {
        addChild(colorPicker);  // over everything while it is asked
        colorPicker->askForColor(bodyPart, skinPalette);
    } else {
        activateButtons();
    }
}

// One hair colour is written to the beard as well, and the base colours are kept equal to the
// current ones. Another part name changes no colour, but the buttons still return.
void CreateCharacterMenu::getReturnedColor(const std::string& bodyPart, std::uint32_t colour) {
    if (auto k = knight()) {
        if (bodyPart == "hair") {
            k->baseHairColor = colour;
            k->faceHairColor = colour;
            k->hairColor = colour;
        } else if (bodyPart == "features") {
            k->skinColor = colour;
            k->baseSkinColor = colour;
        }
    }
    redraw();
    activateButtons();
}

void CreateCharacterMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    const auto k = knight();
    if (name == "buttonFeaturesLeft" || name == "buttonFeaturesRight") {
        zoomCharacter();
        changeFeatures(name == "buttonFeaturesLeft" ? -1 : 1);
    } else if (name == "buttonHairLeft" || name == "buttonHairRight") {
        changeHair(name == "buttonHairLeft" ? -1 : 1);
        zoomCharacter();
    } else if (name == "buttonFaceHairLeft" || name == "buttonFaceHairRight") {
        changeFaceHair(name == "buttonFaceHairLeft" ? -1 : 1);
        zoomCharacter();
    } else if (name == "buttonHairPaint") {
        zoomCharacter();
        doColorPicker("hair", false);
    } else if (name == "buttonFeaturesPaint") {
        zoomCharacter();
        doColorPicker("features", true);
    } else if (name == "buttonFaceHairPaint") {
        // No such button is made: the beard takes the hair colour.
        zoomCharacter();
        doColorPicker("facehair", false);
    } else if (viewBoss && (name == ButtonName::LEFT || name == ButtonName::YES)) {
        createBoss(bossNum + (name == ButtonName::LEFT ? -1 : 1));  // kept within the legends by createBoss
    } else if (name == ButtonName::RANDOMIZE) {
        if (k) k->randomizeCharacter();
        redraw();
        zoomCharacter();
    } else if (name == ButtonName::LEFT) {
        // Leaves without calling the save service; the edits stay in the shared record.
        navMenuTo(std::string(MenuName::NAME_CHARACTER_MENU), std::string(MenuName::CREATE_CHARACTER_MENU));
    } else if (name == ButtonName::YES) {
        // The service is held weakly. If it is gone, the save is skipped and the navigation still
        // happens.
        if (auto amf = context().saves.lock()) amf->saveCharacter();
        navMenuTo(std::string(MenuName::INTRO_MENU), std::string(MenuName::CREATE_CHARACTER_MENU));
    } else if (name == ButtonName::EXIT) {
        if (auto amf = context().saves.lock()) amf->saveCharacter();
        navMenuTo(std::string(MenuName::TAVERN_MENU), std::string(MenuName::TOWN_MENU));
    }
}

// The zoom may still be running, so its tween is taken off the cue before the figure is killed.
// The knight's record is left alone, since it belongs to GlobalVars.
void CreateCharacterMenu::removeAssets() {
    if (screenBG) screenBG->removeFromParent(true);
    screenBG.reset();
    if (myCharacter) {
        if (auto shown = myCharacter->displayObject()) BTween::removeTargetFromCue(shown);
        myCharacter->killMe();
    }
    myCharacter.reset();
    if (colorPicker) colorPicker->killMe();
    colorPicker.reset();
    boss.dispose();
}

std::vector<std::string> CreateCharacterMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"colorPicker", "creation", "buttonSize", "viewBoss", "bossNum", "hasFigure",
                               "bossCharacterObject", "bossCharacter", "screenBG"});
    return names;
}

std::optional<Value> CreateCharacterMenu::getField(std::string_view name) const {
    if (name == "colorPicker") return displayRef(colorPicker);
    if (name == "creation") return Value(creation_);
    if (name == "buttonSize") return Value(static_cast<std::int64_t>(buttonSize));
    if (name == "viewBoss") return Value(viewBoss);
    if (name == "bossNum") return Value(static_cast<std::int64_t>(bossNum));
    if (name == "hasFigure") return Value(myCharacter != nullptr);
    if (name == "bossCharacterObject") return characterValue(boss.record());
    if (name == "bossCharacter") return displayRef(boss.figure() ? boss.figure()->displayObject() : nullptr);
    if (name == "screenBG") return displayRef(screenBG);
    return BaseMenu::getField(name);
}

// Returns false for a value of the wrong type and leaves the field as it was. Setting bossNum only
// stores the number; createBoss is what shows the legend.
bool CreateCharacterMenu::setField(std::string_view name, const Value& v) {
    if (name == "viewBoss") {
        if (!v.isBool()) return false;
        viewBoss = v.asBool();
        return true;
    }
    if (name == "bossNum") {
        // NaN would pass through the clamp and make the cast to int undefined. Clamping before the
        // cast also keeps huge numbers in range: 99 gives 15, and 7.9 is cut to 7.
        if (!v.isNumber() || !std::isfinite(v.toNumber())) return false;
        bossNum = static_cast<int>(std::clamp(v.toNumber(), 1.0, static_cast<double>(kViewerLegends)));
        return true;
    }
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(CreateCharacterMenu)
