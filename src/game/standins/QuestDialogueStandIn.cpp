/*
 * Hands out a fresh, empty dialogue widget for each request and leaves the quest unanswered.
 */
#include "game/standins/QuestDialogueStandIn.h"

#include <string>

#include "game/toolkit/OverlayWidget.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// A dialogue that shows nothing and never answers.
class EmptyDialogue : public OverlayWidget {
public:
    EmptyDialogue() { setName("DialogueBox"); }
    std::string className() const override { return "DialogueBox"; }

private:
    void teardown() override { removeChildren(0, -1, true); }
};

}  // namespace

// The Completion parameter is unnamed because it is dropped here, so the caller's callback never
// runs; qNum only reaches the trace line.
std::shared_ptr<OverlayWidget> QuestDialogueStandIn::openDialogue(int qNum, Completion) {
    Trace::line("quest dialogue " + std::to_string(qNum) + ": the quests are not built yet; an empty one stands in");
    return std::make_shared<EmptyDialogue>();
}

}  // namespace gld
