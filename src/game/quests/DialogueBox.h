#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/quests/QuestRewardRules.h"
#include "game/tomes/tomeOfQuests.h"
#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Touch.h"
#include "platform/loop/Loop.h"

namespace gld {

class DrawnClip;
class DuzarButton;
class Image;

// The quest dialogue, laid over the screen that opened it (BaseMenu::doDialogue). Two pages:
//
// - the question: "harp", the quest's heading (its first character as the decorative capital),
//   the situation and the two answers; the page fades in over 120 ticks after 18 (ease out), then
//   the two answer rows take taps ("AnswerA", "AnswerB": 800 × 70, row A 10 right of and 460 below
//   the page's top-left corner, row B 64 below it, so the rows overlap by 6 and row B, laid last,
//   takes taps there);
// - the outcome, once an answer is tapped: "harp", the luck roll against the knight's quest luck,
//   the quest record asked for again, the reward applied with one board per applied part (boards
//   rise from below the stage to y 600 − 95 n over 60 ticks, each 60 ticks after the one before,
//   under the page), the outcome text, and "End Quest" ("exit") at once, or, when a new follower
//   or battle item came, the got-item card 1,000 ms later and "End Quest" 4,000 ms after that.
//
// "End Quest" reports the end to the opener (its dialogueComplete(true)) and closes the dialogue.
// Each tap has one effect: a second answer, a tap on the rows' overlap, a second "End Quest" do
// nothing more. The page lives in the pool "dialogueBox", the boards in the opener's pool
// (`boardPool`, the quest screen's "questMenu"). Every timer and tween dies with the dialogue.
class DialogueBox : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "dialogueBox";
    static constexpr std::string_view kPageSequence = "screenImage";
    static constexpr std::string_view kBoardSequence = "rewardImage";
    static constexpr double kCentreX = 400, kCentreY = 300;
    static constexpr int kFadeTicks = 120, kFadePauseTicks = 18;
    static constexpr double kRowWidth = 800, kRowHeight = 70, kRowLeft = 10, kRowTop = 460, kRowStep = 64;
    static constexpr double kExitLeft = 500, kExitTop = 512;
    static constexpr double kBoardX = 10, kBoardStartY = 1000, kBoardBaseY = 600, kBoardStep = 95;
    static constexpr int kBoardTicks = 60;
    static constexpr double kCardDelayMs = 1000, kExitAfterCardMs = 4000;
    // The page's size (the drawn clip's, centred on its origin): the rows and "End Quest" are laid
    // from its top-left corner, whatever parts of it show.
    static constexpr double kPageWidth = 780, kPageHeight = 580;

    using Completion = std::function<void(bool endQuest)>;
    using GotItemCard = std::function<void(const std::string& invType, int itemNum)>;

    // Builds the question page of quest qNum and starts its fade. `onComplete` hears the end of
    // the quest, `showGotItem` is asked for the got-item card.
    static std::shared_ptr<DialogueBox> create(int qNum, Completion onComplete, GotItemCard showGotItem,
                                               std::string boardPool);
    DialogueBox(int qNum, std::string boardPool);
    ~DialogueBox() override;

    void activateButtons();
    void deactivateButtons();
    void clickHandler(const Touch& touch);
    void answerSelected(int answer);
    void endDialogue();

    int qNum() const { return qNum_; }
    int aNum() const { return aNum_; }
    bool isQuestion() const { return isQuestion_; }
    bool lucky() const { return lucky_; }
    int rBoxes() const { return rBoxes_; }
    bool gotEntourageItem() const { return gotEntourageItem_; }
    bool gotBattleItem() const { return gotBattleItem_; }
    const QuestRecord& questionObject() const { return questionObject_; }
    const std::vector<QuestRewardRules::Board>& boards() const { return boards_; }
    const std::vector<std::shared_ptr<Image>>& boardImages() const { return boardImages_; }
    const std::shared_ptr<DisplayObject>& dialogueBoxImage() const { return dialogueBoxImage_; }
    const std::shared_ptr<DuzarButton>& buttonAnswerA() const { return buttonAnswerA_; }
    const std::shared_ptr<DuzarButton>& buttonAnswerB() const { return buttonAnswerB_; }
    const std::shared_ptr<DuzarButton>& buttonExit() const { return buttonExit_; }
    // The texts written into the page, by child name.
    const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

    std::string className() const override { return "DialogueBox"; }
    // Scripts read qNum, aNum, isQuestion, lucky, rBoxes, gotEntourageItem, gotBattleItem, texts
    // (a record by child name) and boardTexts (the boards' texts in order).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void addDialogueBox(bool isQuestion);
    void drawPage(bool isQuestion);
    void getQuestResults(int answer, bool lucky);
    void addRewardBox(const QuestRewardRules::Board& board);
    void doGotItem(const std::string& invType, int itemNum);
    void removePage();
    void teardown() override;
    void write(DrawnClip& clip, const std::string& child, const std::string& text);
    std::weak_ptr<DialogueBox> weakSelf();

    int qNum_ = 0;
    int aNum_ = 0;
    bool isQuestion_ = true;
    bool lucky_ = false;
    int rBoxes_ = 0;
    bool gotEntourageItem_ = false;
    bool gotBattleItem_ = false;
    bool answered_ = false;
    bool ended_ = false;
    std::string boardPool_;
    QuestRecord questionObject_;
    std::vector<QuestRewardRules::Board> boards_;
    std::vector<std::shared_ptr<Image>> boardImages_;
    std::shared_ptr<DisplayObject> dialogueBoxImage_;
    std::shared_ptr<DuzarButton> buttonAnswerA_, buttonAnswerB_, buttonExit_;
    std::map<std::string, std::string, std::less<>> texts_;
    Completion onComplete_;
    GotItemCard showGotItem_;
    TimerOwner timers_;
};

}  // namespace gld
