/*
 * Shows one full-screen announcement of an arena, with its picture at the back and a heading panel
 * over it. drawScreen picks the arena number through arenaShown, and that number selects the
 * picture, the panel frame, the name and the description alike. Picture and panel fail separately,
 * so the screen still comes up and can be left when either is absent. Leaving goes through the
 * single "Next" button, whose name is the one that answer() accepts.
 */
#include "game/frontend/DungeonPreviewMenu.h"

#include <algorithm>
#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/frontend/DisplayRef.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/Arenas.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"

namespace gld {

// Clamping keeps the number within the range of arenas this screen presents: 2 is shown as 3, 9 as
// 8, and 5 passes unchanged and untraced. The knight's own record is not corrected.
int DungeonPreviewMenu::arenaShown(int myNewArena) {
    const int shown = std::clamp(myNewArena, kFirstNewArena, kLastNewArena);
    if (shown != myNewArena)
        Trace::line("new arena: the record names arena " + std::to_string(myNewArena) + "; showing " +
                    std::to_string(shown));
    return shown;
}

DungeonPreviewMenu::DungeonPreviewMenu(ScreenContext context)
    : PromotionChainMenu(std::move(context), "dungeonPreviewMenu") {}

void DungeonPreviewMenu::drawScreen() {
    outdoors = false;
    const auto knight = GlobalVars::myCharacterObject;
    arenaNum = arenaShown(knight ? knight->myNewArena : kFirstNewArena);
    screenBG = picture("DungeonPreviewImageMC", "screenImage", arenaNum);
    if (screenBG) {
        addChildAt(screenBG, 0);
        scaleBackground(*screenBG, true);
    } else if (auto home = root()) {
        // Without a picture the root's ordinary game background stands in, so the panel is not
        // left over an empty stage.
        home->createGameBG();
    }
    // A failure in here costs only the panel; the sound below still plays.
    try {
        DrawnClip clip = DrawnClip::make("DungeonPreviewImageBMC");
        clip.gotoAndStop(arenaNum);
        writeBigHeading(clip, Arenas::arenaName(arenaNum), Arenas::getArenaDescription(arenaNum));
        headingImage = Assets::convertToImage(clip, section, "screenImage2", arenaNum, arenaNum);
        addChild(headingImage);
    } catch (const std::exception& e) {
        Trace::line("new arena: the panel is not drawn: " + std::string(e.what()));
    }
    if (auto s = context().sounds.lock()) s->playSound("gotItem");
}

void DungeonPreviewMenu::activateButtons() {
    // Clearing first means a repeated call replaces the button instead of stacking a second one.
    // It also runs when the screen is on its way out, where no new button is made.
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    addButton(buttonRight, ButtonName::YES, ButtonName::YES, "Next", DuzarButton::ROUND, kNextX, kNextY);
}

void DungeonPreviewMenu::deactivateButtons() { removeButton(buttonRight); }

void DungeonPreviewMenu::removeAssets() {
    if (headingImage) headingImage->removeFromParent(true);
    headingImage.reset();
    PromotionChainMenu::removeAssets();
}

std::vector<std::string> DungeonPreviewMenu::fieldNames() const {
    // The list starts from BaseMenu's fields, and getField falls back to BaseMenu in the same way,
    // so the two must be changed together.
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"arenaNum", "screenBG", "headingImage", "buttonRight"});
    return names;
}

std::optional<Value> DungeonPreviewMenu::getField(std::string_view name) const {
    if (name == "arenaNum") return Value(static_cast<std::int64_t>(arenaNum));
    if (name == "screenBG") return displayRef(screenBG);
    if (name == "headingImage") return displayRef(headingImage);
    if (name == "buttonRight") return displayRef(buttonRight);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(DungeonPreviewMenu)
