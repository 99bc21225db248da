#pragma once
#include <functional>
#include <memory>

namespace gld {

class OverlayWidget;

// Where a screen's doDialogue gets the dialogue of a quest: the quest subsystem implements it
// (quests/QuestDialogueMaker) and the display root hands it to the screens. The dialogue reports the end of the quest
// to `onComplete` (the asking screen's dialogueComplete, bound to it weakly); the screen adds the widget it gets to the
// stage and closes it when it goes.
class QuestDialogues {
public:
    using Completion = std::function<void(bool endQuest)>;

    virtual ~QuestDialogues() = default;
    // The dialogue of quest qNum, built and ready to be shown; null when there is none to show.
    virtual std::shared_ptr<OverlayWidget> openDialogue(int qNum, Completion onComplete) = 0;
};

}  // namespace gld
