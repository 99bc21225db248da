#pragma once
#include <memory>

#include "game/menu/QuestDialogues.h"

namespace gld {

// The quest dialogues screens open (BaseMenu::doDialogue): a DialogueBox for the quest, which
// reports its end to the asking screen, asks the current screen for the got-item card and lays its
// reward boards in the current screen's pool. The display root hands it to the screens.
class QuestDialogueMaker : public QuestDialogues {
public:
    std::shared_ptr<OverlayWidget> openDialogue(int qNum, Completion onComplete) override;
};

}  // namespace gld
