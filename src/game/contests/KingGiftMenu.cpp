/*
 * Shows the king's offer, puts the tapped gift into the knight's battle items and sends the player
 * on to the tournament map. The rows of gifts() serve both ends: activateButtons() makes a button
 * from each row, and clickHandler() finds the row again by the tapped button's name. chosen is the
 * shared latch: once it holds a label, no buttons are made and further taps are ignored. The gift
 * is handled before the character is saved, and the save comes before the navigation.
 */
#include "game/contests/KingGiftMenu.h"

#include <array>
#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/frontend/DisplayRef.h"
#include "game/core/GlobalVars.h"
#include "game/menu/MenuRoot.h"
#include "game/menu/TakeOff.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr const char* kKingsWords =
    "Upon hearing you are about to enter your first tournament, the King insists upon giving you a gift!\n\n"
    "What would you like: Healing potions, fireworks, or sleeping sands?";
constexpr int kScreenFadeTicks = 120, kImageFadeTicks = 60;

}  // namespace

// Row order matters: activateButtons() pairs row i with slot i, so the rows must stay in the order
// buttonHeal, buttonHarm, buttonSands.
const std::array<KingGiftMenu::Gift, 3>& KingGiftMenu::gifts() {
    static const std::array<Gift, 3> table = {{
        {ButtonName::BUY_POTIONS, "Healing", SpecialItems::MEDIUM_HEALING_POTION, 5, 280},
        {ButtonName::BUY_FIREWORKS, "Fireworks", SpecialItems::FIRECRACKER_2, 10, 400},
        {ButtonName::BUY_AMULETS, "Sands", SpecialItems::ARABIAN_SANDS, 10, 520},
    }};
    return table;
}

void KingGiftMenu::setupScreen() { drawScreen(); }

void KingGiftMenu::drawScreen() {
    outdoors = true;
    section = std::string(kPool);
    fadeIn("fade", kScreenFadeTicks, 0);
    // A picture that cannot be built is only traced. The buttons are made after the catch, so a
    // gift can still be chosen without it; screenBG may then be null, which removeAssets() checks.
    try {
        DrawnClip clip = DrawnClip::make("KingGiftImage");
        writeText(clip, "fancyLetter/firstLetter", "I");
        writeText(clip, "mainText", kKingsWords);
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        screenBG->setName("screenImage");
        screenBG->setAlpha(0);
        // Index 0 puts the picture beneath children added earlier. It starts at alpha 0 and the
        // tween brings it up to 1.
        addChildAt(screenBG, 0);
        auto t = BTween::create(screenBG, kImageFadeTicks, BTween::EASE_OUT);
        t->fadeTo(1);
        t->start();
    } catch (const std::exception& e) {
        Trace::line(std::string("KingGiftMenu: no picture (") + e.what() + ")");
    }
    addWeatherSheets();
    activateButtons();
}

void KingGiftMenu::activateButtons() {
    // Clearing the old buttons first lets this be called repeatedly without stacking a second set.
    deactivateButtons();
    if (!chosen.empty() || tornDown() || leaving()) return;
    std::shared_ptr<DuzarButton>* slots[] = {&buttonHeal, &buttonHarm, &buttonSands};
    for (std::size_t i = 0; i < gifts().size(); ++i) {
        const Gift& g = gifts()[i];
        auto& b = *slots[i];
        b = DuzarButton::create(std::string(g.button), std::string(g.label), clickHandlerFn());
        b->setPosition(g.x, kButtonsY);
        addChild(b);
    }
}

void KingGiftMenu::deactivateButtons() {
    removeTextfields();
    takeOff(buttonHeal);
    takeOff(buttonHarm);
    takeOff(buttonSands);
}

void KingGiftMenu::clickHandler(const Touch& touch) {
    if (tornDown() || leaving() || !chosen.empty() || isFaceDimmed(touch)) return;
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    const Gift* gift = nullptr;
    for (const Gift& g : gifts())
        if (name == g.button) gift = &g;
    if (!gift) return;
    // Set before the buttons go and the gift is stored, so a second tap or a later
    // activateButtons() finds the choice already made.
    chosen = std::string(gift->label);
    deactivateButtons();
    const auto knight = GlobalVars::myCharacterObject;
    if (knight) {
        // Room means a stack of the same item or a free slot, so a backpack with no free slot
        // still accepts a gift it already holds some of.
        giftStored = knight->hasInvItem("battle", gift->item) > 0 || knight->getFreeInventorySpace("battle") > 0;
        if (giftStored) {
            knight->addInvItem("battle", gift->item, gift->quantity);
            // Set only when the gift was stored: a full backpack or a missing knight leaves the
            // flag as it was.
            knight->giftChosen = true;
        } else {
            const std::string itemName = tomeOfKnowledge::getBattleItemInfo(gift->item).get("itemName").toString();
            message = "You have no room in your backpack and must discard the " + itemName + ".";
            doQuickMessage(message);
        }
    } else {
        Trace::line("KingGiftMenu: no knight to take the gift");
    }
    GlobalVars::lastCharacterSheetMenuVisited = "battleInv";
    if (auto saves = context().saves.lock()) saves->saveCharacter();
    // The sheet's step would be replaced by the map's request within the root's 10 ms: the map
    // follows directly.
    navMenuTo("", std::string(MenuName::KING_GIFT_MENU));
    if (auto home = root())
        home->navMenuTo(std::string(MenuName::TOURNAMENT_MENU), std::string(MenuName::KING_GIFT_MENU));
}

void KingGiftMenu::removeAssets() {
    // The fade has to let go of the picture before the texture pack is deleted below.
    if (screenBG) BTween::removeTargetFromCue(screenBG);
    TexturePack::deleteTexturePack(kPool);
}

std::vector<std::string> KingGiftMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    // Each name added here needs its own branch in getField(); a name without one falls through to
    // BaseMenu.
    names.insert(names.end(), {"chosen", "giftStored", "message", "buttonHeal", "buttonHarm", "buttonSands"});
    return names;
}

std::optional<Value> KingGiftMenu::getField(std::string_view name) const {
    if (name == "chosen") return Value(chosen);
    if (name == "giftStored") return Value(giftStored);
    if (name == "message") return Value(message);
    if (name == "buttonHeal") return displayRef(buttonHeal);
    if (name == "buttonHarm") return displayRef(buttonHarm);
    if (name == "buttonSands") return displayRef(buttonSands);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(KingGiftMenu)
