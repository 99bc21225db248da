/*
 * Runs the naming step for a knight. The name lives in two places, the record's characterName and
 * the text of inputName: code that changes the record pushes it out with showNameInField, and
 * checkNameIsLegit then copies the field back into the record. drawScreen makes the record, then
 * the field that reads it, then arms the timer that lays the keys; activateButtons adds the three
 * round buttons. clickHandler tells presses apart by the name of the touched object, so a letter
 * or digit key is named after the character it types.
 */
#include "game/frontend/NameCharacterMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/ButtonName.h"
#include "game/core/GameProfile.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/flavour/BadWords.h"
#include "game/saves/amfPHP.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"
#include "platform/display/TextInput.h"

namespace gld {
namespace {

// Builds 26 one-character keys from first onwards, then appends the tail in its given order. With
// a tail of four the layout has 30 keys, and keyPlaces relies on the letters filling indexes 0 to
// 25.
std::vector<std::string> letters(char first, std::initializer_list<const char*> tail) {
    std::vector<std::string> keys;
    for (char c = first; c < first + 26; ++c) keys.emplace_back(1, c);
    for (const char* t : tail) keys.emplace_back(t);
    return keys;
}

Value listOf(const std::vector<std::string>& keys) {
    Value v = Value::array();
    for (const auto& k : keys) v.push(Value(k));
    return v;
}

// These names survive removeKeys. A button added to this screen under another name would be swept
// away with the keys at the next layout change.
bool isControlKey(std::string_view name) {
    return name == ButtonName::EXIT || name == ButtonName::RIGHT || name == ButtonName::RANDOMIZE;
}

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const std::vector<std::string>& NameCharacterMenu::lowerAlphabet() {
    static const std::vector<std::string> keys = letters('a', {"ABC", "del", "123", "space"});
    return keys;
}

const std::vector<std::string>& NameCharacterMenu::upperAlphabet() {
    static const std::vector<std::string> keys = letters('A', {"abc", "del", "123", "space"});
    return keys;
}

// The digits fill indexes 0 to 9 and the four special keys follow, which is the split keyPlaces
// expects when numericLayout is true.
const std::vector<std::string>& NameCharacterMenu::numerics() {
    static const std::vector<std::string> keys = {"1", "2", "3", "4",   "5",   "6",   "7",
                                                  "8", "9", "0", "ABC", "del", "abc", "space"};
    return keys;
}

// Walks the layout once, with j as the column and row as the line, both counted from 1. The first
// key lands at x = -55 + 75 = 20, y = 210 + 80 = 290, and the tenth at x = 695 on the same line.
std::vector<NameCharacterMenu::KeyPlace> NameCharacterMenu::keyPlaces(const std::vector<std::string>& layout,
                                                                      bool numericLayout) {
    std::vector<KeyPlace> places;
    int j = 1, row = 1;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        places.push_back({-55.0 + 75.0 * j, 210.0 + 80.0 * row});
        ++j;
        // Letter layouts break into rows of 10, 10, 6 and 4, so the special keys start at index 26
        // on the fourth row, y = 530. The numeric layout breaks once, which puts its special keys
        // on the second row, y = 370.
        const bool breakHere = numericLayout ? i == 9 : (i == 9 || i == 19 || i == 25);
        if (breakHere) {
            j = 1;
            ++row;
        }
    }
    return places;
}

// Counts the bytes that are not UTF-8 continuation bytes (those of the form 10xxxxxx), so a
// two-byte letter such as é counts as one character against kMaxNameChars.
std::size_t NameCharacterMenu::charCount(const std::string& name) {
    std::size_t n = 0;
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string NameCharacterMenu::withoutLastChar(const std::string& name) {
    if (name.empty()) return name;
    // Starts at the last byte and steps back over continuation bytes to the byte that begins the
    // character. A name of three bytes ending in a two-byte letter is cut to one byte, never in
    // the middle of the letter.
    std::size_t end = name.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

bool NameCharacterMenu::isBlank(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

NameCharacterMenu::NameCharacterMenu(ScreenContext context) : BaseMenu(std::move(context)) {}

NameCharacterMenu::~NameCharacterMenu() = default;

// On these two profiles the field takes typed text and Continue is not dimmed by this screen; on
// the others the on-screen keys do the spelling and Continue's face follows the name.
bool NameCharacterMenu::webOrDesktop() const {
    return GlobalVars::gameProfile == GameProfile::WEB || GlobalVars::gameProfile == GameProfile::DESKTOP;
}

// An unknown keyboardType falls back to the lowercase layout.
const std::vector<std::string>& NameCharacterMenu::keyboardKeys() const {
    if (keyboardType == "uppercase") return upperAlphabet();
    if (keyboardType == "numerics") return numerics();
    return lowerAlphabet();
}

void NameCharacterMenu::setupScreen() {
    GlobalVars::lastCharacterSheetMenuVisited = "";
    // Only an arrival from the title restarts the sound with this screen's theme. From elsewhere,
    // whatever is playing goes on and the screen slides in instead of fading.
    if (GlobalVars::lastMenuName == MenuName::MAIN_MENU) {
        if (auto s = context().sounds.lock()) {
            s->stopAllSounds();
            if (GlobalVars::musicOn) s->playSound(std::string(kTheme), 1, 1);
        }
        fadeIn("fade");
    } else {
        fadeIn("left");
    }
    drawScreen();
    // This call takes away keys but leaves the pending timer alone, so the keyboard armed in
    // drawScreen still appears after it.
    activateButtons();
    myBadWords_ = std::make_unique<BadWords>();
}

// Resets the keyboard state first, so that a redraw starts on lowercase with the keys fading in
// again. A background that cannot be drawn is logged and the rest of the screen is still built.
void NameCharacterMenu::drawScreen() {
    section = "nameCharacterMenu";
    keyboardType = "lowercase";
    containsChar = false;
    firstShowKeys = true;
    try {
        DrawnClip bg = DrawnClip::make("NameCharacterImage");
        screenBG = Assets::convertToImage(bg, section, "screenImage");
        addChild(screenBG);
    } catch (const std::exception& e) {
        Trace::line("naming screen: background not drawn: " + std::string(e.what()));
    }
    createCharacter();
    doNameInput();
    updateVirtualKeyboard(true);
}

// A record that already exists is taken up again with its name and other values as they are;
// introInProgress is set only on a new one.
void NameCharacterMenu::createCharacter() {
    if (!GlobalVars::myCharacterObject) {
        myCharacterObject = CharacterObject::create(true, "", 1, false);
        myCharacterObject->introInProgress = true;
    } else {
        myCharacterObject = GlobalVars::myCharacterObject;
    }
}

void NameCharacterMenu::doNameInput() {
    inputName = std::make_shared<TextInput>(600, 80, "Albertus-Bold50", 50, 0x000000);
    inputName->setName("inputName");
    inputName->setEditable(webOrDesktop());
    inputName->setMaxChars(kFieldChars);
    inputName->setRestrict(kFieldRestriction);
    inputName->setText(myCharacterObject ? myCharacterObject->characterName : std::string());
    // Half of the field's 600 width is taken off the stage centre, then 20 more to the left.
    inputName->setPosition(GlobalVars::stageWC - 300 - 20, GlobalVars::stageHC * GlobalVars::stageScale - 70);
    // The field holds these listeners and the menu holds the field, so a strong pointer here would
    // form a cycle and keep both alive. The hook is skipped once the menu is gone or torn down.
    std::weak_ptr<BaseMenu> weak = weakSelf();
    auto on = [weak](void (NameCharacterMenu::*hook)()) {
        return [weak, hook](Event&) {
            auto m = std::static_pointer_cast<NameCharacterMenu>(weak.lock());
            if (m && !m->tornDown()) ((*m).*hook)();
        };
    };
    inputName->addEventListener(TextInput::FOCUS_IN, on(&NameCharacterMenu::focusInHandler), weak);
    inputName->addEventListener(TextInput::FOCUS_OUT, on(&NameCharacterMenu::focusOutHandler), weak);
    addChild(inputName);
    // The buttons do not exist yet on the first pass, so this only brings the record in line with
    // the field.
    checkNameIsLegit();
}

// Empties the field for fresh typing but leaves the record untouched, which is what lets
// focusOutHandler bring the old name back.
void NameCharacterMenu::focusInHandler() {
    if (!inputName) return;
    inputName->setText("");
    inputName->setPosition(GlobalVars::stageWC - 300, GlobalVars::stageHC * GlobalVars::stageScale - 130);
}

void NameCharacterMenu::focusOutHandler() {
    if (!inputName) return;
    // Leaving the field without typing keeps the name the knight had.
    if (inputName->text().empty() && myCharacterObject) inputName->setText(myCharacterObject->characterName);
    // Must follow the restoring step above: run on an empty field, it would copy the empty text
    // over the knight's name.
    checkNameIsLegit();
}

// Clears the keys at once and lays the new ones kKeysMs later. Cancelling the earlier timer means
// that quick layout changes end in one rebuild, using the keyboardType current when the timer
// fires. With addMe false it only clears and cancels.
void NameCharacterMenu::updateVirtualKeyboard(bool addMe) {
    removeKeys();
    timers.cancel(keysTimer_);
    if (addMe) keysTimer_ = timers.setTimeout(kKeysMs, bound(&NameCharacterMenu::addVirtualKeyboard));
}

void NameCharacterMenu::removeKeys() {
    for (auto& k : keys_) {
        if (!k) continue;
        // A key may still be fading in, so its tween is dropped before the key itself goes.
        BTween::removeTargetFromCue(k);
        k->removeFromParent(true);
    }
    keys_.clear();
    // Any other button of the screen goes too: only Cancel, Continue and Random stay.
    for (const auto& c : std::vector<std::shared_ptr<DisplayObject>>(children())) {
        auto b = std::dynamic_pointer_cast<DuzarButton>(c);
        if (b && !isControlKey(b->name())) b->removeFromParent(true);
    }
}

void NameCharacterMenu::addVirtualKeyboard() {
    // The timer can fire after the player has begun to leave, when new keys would land on a
    // closing screen.
    if (flagForRemoval || tornDown()) return;
    const auto& layout = keyboardKeys();
    const auto places = keyPlaces(layout, keyboardType == "numerics");
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const std::string& key = layout[i];
        auto b = DuzarButton::create(key, key, clickHandlerFn(),
                                     key == "space" ? DuzarButton::RECTANGLE : DuzarButton::SQUARE);
        b->setName(key);
        b->setPosition(places[i].x, places[i].y);
        addChild(b);
        // The fade belongs to the first showing. Later layout changes put the keys up at full
        // opacity, so typing is not held up.
        if (firstShowKeys) {
            b->setAlpha(0);
            auto t = BTween::create(b, kKeyFadeTicks, BTween::EASE_OUT, static_cast<double>(i));
            t->fadeTo(1);
            t->start();
        }
        keys_.push_back(std::move(b));
    }
    firstShowKeys = false;
}

void NameCharacterMenu::activateButtons() {
    // Clearing first lets this be called again without doubling the buttons. It also removes the
    // keys, and nothing here lays them again; that takes updateVirtualKeyboard(true).
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    auto make = [this](std::string_view name, const char* label, double x, double y) {
        auto b = DuzarButton::create(std::string(name), label, clickHandlerFn(), DuzarButton::ROUND);
        b->setName(std::string(name));
        b->setPosition(x, y);
        addChild(b);
        return b;
    };
    buttonLeft = make(ButtonName::EXIT, "Cancel", 600, 540);
    buttonPlay = make(ButtonName::RIGHT, "Continue", 720, 540);
    // Continue starts dimmed on these profiles, and checkNameIsLegit below lights it if the name
    // allows.
    if (!webOrDesktop() && buttonPlay->buttonMovieClip()) buttonPlay->buttonMovieClip()->setAlpha(kDimmed);
    buttonRandomize = make(ButtonName::RANDOMIZE, "Random", GlobalVars::stageW - 110, GlobalVars::stageHC - 100);
    checkNameIsLegit();
}

void NameCharacterMenu::deactivateButtons() {
    removeTextfields();
    removeKeys();
    for (auto member :
         {&NameCharacterMenu::buttonLeft, &NameCharacterMenu::buttonPlay, &NameCharacterMenu::buttonRandomize}) {
        // Moving the pointer out empties the member before the button is removed, so code run
        // during the removal finds no button there.
        if (auto b = std::move(this->*member)) b->removeFromParent(true);
        (this->*member).reset();
    }
}

void NameCharacterMenu::showNameInField() {
    if (inputName && myCharacterObject) inputName->setText(myCharacterObject->characterName);
}

// A character beyond kMaxNameChars is dropped without notice. A blank is added like the rest but
// does not set containsChar, so a name of blanks alone leaves Continue dimmed where dimming
// applies.
void NameCharacterMenu::addChar(const std::string& c) {
    if (!myCharacterObject) return;
    if (c != " ") containsChar = true;
    if (charCount(myCharacterObject->characterName) < kMaxNameChars) myCharacterObject->characterName += c;
    showNameInField();
    checkNameIsLegit();
}

void NameCharacterMenu::removeChar() {
    if (!myCharacterObject) return;
    myCharacterObject->characterName = withoutLastChar(myCharacterObject->characterName);
    // containsChar is cleared only when nothing is left. After blank, a, del the name is a single
    // blank and the flag is still true; the isBlank test on Continue covers that case.
    if (myCharacterObject->characterName.empty()) containsChar = false;
    showNameInField();
    checkNameIsLegit();
}

// The field wins over the record here. Whoever changes characterName must call showNameInField
// first, or this copies the old text back over the change.
void NameCharacterMenu::checkNameIsLegit() {
    if (!myCharacterObject) return;
    if (inputName) myCharacterObject->characterName = inputName->text();
    if (!webOrDesktop() && buttonPlay && buttonPlay->buttonMovieClip()) {
        const bool off = myCharacterObject->characterName.empty() || !containsChar;
        buttonPlay->buttonMovieClip()->setAlpha(off ? kDimmed : 1);
    }
    // This changes the record alone; the field shows the result the next time showNameInField
    // runs.
    myCharacterObject->characterName = snippets::firstToUpper(myCharacterObject->characterName);
}

void NameCharacterMenu::hideField() {
    if (inputName) inputName->setY(-1000);
}

void NameCharacterMenu::clickHandler(const Touch& touch) {
    // A dimmed face makes its button inert, so Continue's opacity is a working state and not just
    // decoration.
    if (flagForRemoval || isFaceDimmed(touch)) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    if (name == ButtonName::EXIT) {
        navMenuTo(std::string(MenuName::MAIN_MENU), std::string(MenuName::NAME_CHARACTER_MENU));
        GlobalVars::myCharacterObject.reset();
        myCharacterObject.reset();
        // Moves the field far above the stage while the screen is leaving; removeAssets disposes
        // of it later.
        hideField();
    } else if (name == ButtonName::RIGHT) {
        // Picks up text typed in the field that has not yet reached the record, before the name is
        // judged and saved.
        checkNameIsLegit();
        // The random name must come after the check above and before the save. A further check
        // here would overwrite it, since the field still holds the blank text.
        if (myCharacterObject && isBlank(myCharacterObject->characterName)) myCharacterObject->randomizeName();
        if (auto amf = context().saves.lock()) amf->saveCharacter();
        navMenuTo(std::string(MenuName::CREATE_CHARACTER_MENU), std::string(MenuName::NAME_CHARACTER_MENU));
        hideField();
    } else if (name == ButtonName::RANDOMIZE) {
        if (!myCharacterObject) return;
        containsChar = true;
        myCharacterObject->randomizeName();
        showNameInField();
        checkNameIsLegit();
    } else if (name == "ABC" || name == "abc" || name == "123") {
        keyboardType = name == "ABC" ? "uppercase" : name == "abc" ? "lowercase" : "numerics";
        updateVirtualKeyboard(true);
    } else if (name == "del") {
        removeChar();
    } else if (name == "space") {
        addChar(" ");
    } else if (!name.empty()) {
        // The control and special names have been handled above, so what remains is a letter or
        // digit key whose name is the character to add.
        addChar(name);
    }
}

void NameCharacterMenu::removeAssets() {
    // Also cancels a pending rebuild, so no keys are laid after the assets are gone.
    updateVirtualKeyboard(false);
    if (screenBG) screenBG->removeFromParent(true);
    screenBG.reset();
    // The member is null before the field is removed, so a focus-out event raised by the removal
    // returns early in focusOutHandler.
    if (auto field = std::move(inputName)) field->removeFromParent(true);
    inputName.reset();
    myBadWords_.reset();
}

// Each name added here has a matching branch in getField; keep the two in step.
std::vector<std::string> NameCharacterMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"keyboardType", "containsChar", "firstShowKeys", "keyboardKeys", "lowerAlphabet",
                               "upperAlphabet", "numerics", "inputName", "myCharacterObject", "buttonLeft",
                               "buttonPlay", "buttonRandomize", "buttonPlayFaceAlpha"});
    return names;
}

std::optional<Value> NameCharacterMenu::getField(std::string_view name) const {
    if (name == "keyboardType") return Value(keyboardType);
    if (name == "containsChar") return Value(containsChar);
    if (name == "firstShowKeys") return Value(firstShowKeys);
    if (name == "keyboardKeys") return listOf(keyboardKeys());
    if (name == "lowerAlphabet") return listOf(lowerAlphabet());
    if (name == "upperAlphabet") return listOf(upperAlphabet());
    if (name == "numerics") return listOf(numerics());
    if (name == "inputName") return displayRef(inputName);
    if (name == "buttonLeft") return displayRef(buttonLeft);
    if (name == "buttonPlay") return displayRef(buttonPlay);
    if (name == "buttonRandomize") return displayRef(buttonRandomize);
    // Reads 0 when Continue or its face does not exist.
    if (name == "buttonPlayFaceAlpha")
        return Value(buttonPlay && buttonPlay->buttonMovieClip() ? buttonPlay->buttonMovieClip()->alpha() : 0.0);
    if (name == "myCharacterObject") {
        if (!myCharacterObject) return Value::null();
        return Value(std::static_pointer_cast<ValueObject>(myCharacterObject));
    }
    return BaseMenu::getField(name);
}

// Only containsChar is handled here; other names go to BaseMenu. Setting it does not refresh
// Continue's face, which waits for the next checkNameIsLegit.
bool NameCharacterMenu::setField(std::string_view name, const Value& v) {
    if (name == "containsChar") {
        containsChar = v.toBool();
        return true;
    }
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(NameCharacterMenu)
