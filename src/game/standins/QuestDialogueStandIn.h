#pragma once
#include <memory>

#include "game/menu/QuestDialogues.h"

namespace gld {

// The quest dialogues until the quests are built (tracker issue 21): every dialogue is a plain,
// empty widget named "DialogueBox" that shows nothing and never ends the quest, so a screen that
// opens one runs its life as it will with the real dialogue (its buttons off, the dialogue closed
// with the screen). The display root hands it to the screens.
class QuestDialogueStandIn : public QuestDialogues {
public:
    std::shared_ptr<OverlayWidget> openDialogue(int qNum, Completion onComplete) override;
};

}  // namespace gld
