#include "game/quests/QuestDialogueMaker.h"

#include <string>

#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/quests/DialogueBox.h"

namespace gld {

std::shared_ptr<OverlayWidget> QuestDialogueMaker::openDialogue(int qNum, Completion onComplete) {
    const auto opener = GlobalVars::currentMenu;
    std::string pool = opener ? opener->section : std::string();
    auto showGotItem = [](const std::string& invType, int itemNum) {
        // The card is the current screen's, as the dialogue's opener is when it asks.
        if (auto screen = GlobalVars::currentMenu) {
            if (!screen->tornDown()) screen->doGotItemBox(invType, itemNum);
        }
    };
    return DialogueBox::create(qNum, std::move(onComplete), showGotItem, std::move(pool));
}

}  // namespace gld
