/*
 * Gives the knight a nickname and shows it over a turning starburst. drawScreen draws the nickname
 * first, because the stat it returns picks the explanation and the name itself goes into the
 * picture. A frame listener then turns the starburst through rotateBurst until removeAssets takes
 * it away, and a single Next button is the way on.
 */
#include "game/frontend/NicknameMenu.h"

#include <exception>
#include <numbers>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/frontend/DisplayRef.h"
#include "game/menu/MenuRoot.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"

namespace gld {

// The bizarre flag outranks the stat, so a bizarre nickname gets the same text whatever stat came
// with it. Strength has no test of its own: it and any unknown stat reach the last text.
std::string NicknameMenu::subTextFor(const std::string& stat, bool bizarre) {
    if (bizarre) return "Inexplicably and for good or ill, the people have coined for you the nickname of...";
    if (stat == "agility")
        return "For your blinding speed, athleticism, showmanship and flair, the people have given you the nickname "
               "of...";
    if (stat == "wits")
        return "For your brilliant tactical mind, mastery of both attack and defence and your cunning, the people have "
               "given you the nickname of...";
    if (stat == "vitality")
        return "For your intimidating stature, robust constitution and sheer physical size, the people have given you "
               "the nickname of...";
    return "For your great strength, bone jarring attacks and incredible physical prowess, the people have given you "
           "the nickname of...";
}

NicknameMenu::NicknameMenu(ScreenContext context) : PromotionChainMenu(std::move(context), "nicknameMenu") {}

void NicknameMenu::drawScreen() {
    outdoors = false;
    // The picture has no backdrop of its own: the starburst turns over the game's background.
    if (auto home = root()) home->createGameBG();
    const auto knight = GlobalVars::myCharacterObject;
    // Only a draw of 10 from the range 1 to 10 makes the nickname bizarre.
    bizarre = snippets::randomBetween(1, 10) == 10;
    // Has to run before the texts are written, since they read the nickname afterwards. With no
    // knight the stat falls back to strength, and the nickname shows as an empty pair of quotes.
    stat = knight ? knight->randomizeNickname(bizarre) : std::string("strength");
    // If the picture fails it is logged, and the starburst and the button still appear.
    try {
        DrawnClip clip = DrawnClip::make("NicknameImage");
        writeText(clip, "nicknameText", "'" + (knight ? knight->nickname : std::string()) + "'");
        writeText(clip, "characterNameText", knight ? knight->characterName : std::string());
        writeBigHeading(clip, "The people have spoken!", subTextFor(stat, bizarre));
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line("nickname: the picture is not drawn: " + std::string(e.what()));
    }
    starburst = picture("CongratulationsImageB", "screenImageB");
    if (starburst) {
        starburst->setPosition(GlobalVars::stageWC, GlobalVars::stageHC);
        // Index 0 again, after the picture took it, pushes the picture up one place and leaves the
        // starburst behind it.
        addChildAt(starburst, 0);
        // The listener is stored on the menu itself, so holding the menu strongly would keep it
        // alive for good.
        std::weak_ptr<NicknameMenu> weak = weakSelfAs<NicknameMenu>();
        addEventListener(
            Event::ENTER_FRAME,
            [weak](Event&) {
                auto m = weak.lock();
                if (m && !m->tornDown()) m->rotateBurst();
            },
            weak);
    }
}

// The step is given in degrees and converted to radians for setRotation. It is added once per
// frame, so the turning speed follows the frame rate.
void NicknameMenu::rotateBurst() {
    if (starburst) starburst->setRotation(starburst->rotation() + kBurstDegreesPerFrame * std::numbers::pi / 180);
}

void NicknameMenu::activateButtons() {
    // Removes an earlier Next button first, so repeated calls leave just one.
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    addButton(buttonRight, ButtonName::YES, ButtonName::YES, "Next", DuzarButton::ROUND, kNextX, kNextY);
}

void NicknameMenu::deactivateButtons() { removeButton(buttonRight); }

// Stops the frame listener before the starburst goes, then lets PromotionChainMenu clear the rest.
void NicknameMenu::removeAssets() {
    removeEventListeners(Event::ENTER_FRAME);
    if (starburst) starburst->removeFromParent(true);
    starburst.reset();
    PromotionChainMenu::removeAssets();
}

// A name added here needs its own branch in getField, which passes unknown names to BaseMenu.
std::vector<std::string> NicknameMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"stat", "bizarre", "starburst", "buttonRight"});
    return names;
}

std::optional<Value> NicknameMenu::getField(std::string_view name) const {
    if (name == "stat") return Value(stat);
    if (name == "bizarre") return Value(bizarre);
    if (name == "starburst") return displayRef(starburst);
    if (name == "buttonRight") return displayRef(buttonRight);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(NicknameMenu)
