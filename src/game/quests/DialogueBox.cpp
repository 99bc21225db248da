/*
 * Runs one quest from question to reward as a small state machine. create draws the question and
 * fades it in, the fade's end lays the answer buttons, and a tap goes through clickHandler to
 * answerSelected, which swaps the page for the outcome. That second pass rolls luck, rewards the
 * shared knight in GlobalVars and lays "End Quest", at once or after a card. isQuestion_,
 * answered_ and ended_ decide which taps still count, and delayed callbacks hold the dialogue
 * weakly, so a pending one cannot keep it alive.
 */
#include "game/quests/DialogueBox.h"

#include <exception>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/menu/TakeOff.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Image.h"

namespace gld {
namespace {

constexpr std::string_view kPageClip = "DialogueBoxMC";
constexpr std::string_view kBoardClip = "RewardQuestMC";

// The first character of a text (a whole UTF-8 sequence) and the rest.
std::pair<std::string, std::string> splitFirst(const std::string& s) {
    if (s.empty()) return {};
    // n counts bytes. Bytes of the form 10xxxxxx continue a character, so they are taken along:
    // "École" starts with C3 89, n becomes 2, and the split gives "É" and "cole". Cutting after
    // one byte would leave both halves invalid UTF-8.
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return {s.substr(0, n), s.substr(n)};
}

void play(std::string_view sound) {
    if (auto s = GlobalVars::gameSounds) s->playSound(std::string(sound));
}

// Stretches a button so that what it draws covers the rectangle exactly.
void coverRect(DuzarButton& b, double x, double y, double w, double h) {
    b.setWidth(w);
    b.setHeight(h);
    // The bounds are read after resizing, because what is drawn need not start at the button's own
    // origin. The position is then shifted by the difference: with the button at x 0, drawn from
    // -5 and wanted at 10, it moves to 15.
    const Rectangle hit = b.bounds();
    b.setPosition(b.x() + x - hit.x, b.y() + y - hit.y);
}

}  // namespace

// The first page is drawn here and not in the constructor, because its fade callback needs a weak
// pointer to the dialogue, and no shared owner exists until make_shared returns.
std::shared_ptr<DialogueBox> DialogueBox::create(int qNum, Completion onComplete, GotItemCard showGotItem,
                                                 std::string boardPool) {
    auto box = std::make_shared<DialogueBox>(qNum, std::move(boardPool));
    box->onComplete_ = std::move(onComplete);
    box->showGotItem_ = std::move(showGotItem);
    box->addDialogueBox(true);
    return box;
}

DialogueBox::DialogueBox(int qNum, std::string boardPool) : qNum_(qNum), boardPool_(std::move(boardPool)) {
    setName("DialogueBox");
    if (boardPool_.empty()) boardPool_ = "questMenu";
}

DialogueBox::~DialogueBox() = default;

std::weak_ptr<DialogueBox> DialogueBox::weakSelf() { return std::static_pointer_cast<DialogueBox>(self()); }

// Records the text under the last part of the child's path, so "fancyLetter/firstLetter" is kept
// as "firstLetter". The outcome page writes the same keys, so texts_ then holds its texts in place
// of the question's. A child that is not found is not recorded.
void DialogueBox::write(DrawnClip& clip, const std::string& child, const std::string& text) {
    ClipChild field = clip.child(child);
    if (!field.valid()) return;  // the clip runtime has traced it
    field.setText(text);
    const std::size_t slash = child.rfind('/');
    texts_[slash == std::string::npos ? child : child.substr(slash + 1)] = text;
}

void DialogueBox::addDialogueBox(bool isQuestion) {
    if (closed()) return;
    isQuestion_ = isQuestion;
    play("harp");
    if (qNum_ < 1 || qNum_ > tomeOfQuests::maxQuests) {
        // No such quest: its empty record, no roll and no reward, and "End Quest" at once.
        Trace::line("DialogueBox: there is no quest " + std::to_string(qNum_) + "; the dialogue only offers its end");
        // Both flags are needed: endDialogue refuses to run while isQuestion_ is true, and
        // answered_ makes answerSelected ignore any answer.
        isQuestion_ = false;
        answered_ = true;
        questionObject_ = tomeOfQuests::getQuestion(qNum_);
        drawPage(false);
        activateButtons();
        return;
    }
    if (isQuestion) {
        questionObject_ = tomeOfQuests::getQuestion(qNum_);
        drawPage(true);
        dialogueBoxImage_->setAlpha(0);
        auto t = BTween::create(dialogueBoxImage_, kFadeTicks, BTween::EASE_OUT, kFadePauseTicks);
        t->fadeTo(1);
        std::weak_ptr<DialogueBox> weak = weakSelf();
        t->onComplete = [weak] {
            if (auto d = weak.lock()) {
                // The state is checked again because answerSelected is public and can be called
                // during the fade; a late callback must not lay the buttons a second time.
                // Normally the rows appear 18 + 120 = 138 ticks after the start.
                if (!d->closed() && d->isQuestion_ && !d->answered_) d->activateButtons();
            }
        };
        t->start();
        return;
    }
    const auto knight = GlobalVars::myCharacterObject;
    // Without a knight the roll uses a chance of 100, the next chance is stored nowhere and
    // getQuestResults gives no reward, but the outcome page is still shown.
    const int chance = knight ? knight->questSuccessChance : 100;
    const auto roll = QuestRewardRules::questLuck(chance, snippets::randomBetween(1, 100));
    lucky_ = roll.lucky;
    if (knight) knight->questSuccessChance = roll.nextChance;
    questionObject_ = tomeOfQuests::getQuestion(qNum_);
    // This must come before drawPage: boards added first lie under the page, and the flags it sets
    // decide whether "End Quest" is laid now or left to doGotItem.
    getQuestResults(aNum_, lucky_);
    drawPage(false);
    if (!gotEntourageItem_ && !gotBattleItem_) activateButtons();
}

void DialogueBox::drawPage(bool isQuestion) {
    std::shared_ptr<DisplayObject> picture;
    try {
        DrawnClip clip = DrawnClip::make(kPageClip);
        const auto [first, rest] = splitFirst(questionObject_.questionHeading);
        write(clip, "fancyLetter/firstLetter", first);
        write(clip, "headingText", rest);
        if (isQuestion) {
            write(clip, "mainText", questionObject_.questionMain);
            write(clip, "decisionTextA", questionObject_.answerA);
            write(clip, "decisionTextB", questionObject_.answerB);
        } else {
            write(clip, "mainText", questionObject_.outcomeText(aNum_, lucky_));
            write(clip, "decisionTextA", "");
            write(clip, "decisionTextB", "");
            clip.child("boxA").setVisible(false);
            clip.child("boxB").setVisible(false);
        }
        picture = Assets::convertToImage(clip, kPool, kPageSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("DialogueBox: no page picture (") + e.what() + ")");
    }
    // If drawing fails, an empty sprite takes the page's place, so the fade still has a target and
    // its end still brings the buttons. The quest can then be finished without a picture.
    if (!picture) picture = std::make_shared<Sprite>();
    picture->setName("dialogueBoxImage");
    picture->setPosition(kCentreX, kCentreY);
    dialogueBoxImage_ = std::move(picture);
    addChild(dialogueBoxImage_);
}

void DialogueBox::getQuestResults(int answer, bool lucky) {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("DialogueBox: no knight to reward");
        return;
    }
    const QuestRewardRules::Result result =
        QuestRewardRules::apply(questionObject_.reward(answer, lucky), lucky, *knight);
    for (const auto& board : result.boards) addRewardBox(board);
    std::weak_ptr<DialogueBox> weak = weakSelf();
    // The flag is set now, not when the timer fires, because addDialogueBox reads it right after
    // this method returns to hold back "End Quest".
    if (result.newFollower) {
        gotEntourageItem_ = true;
        GlobalVars::gotEntourage = true;
        const int n = result.newFollower;
        timers_.setTimeout(kCardDelayMs, [weak, n] {
            if (auto d = weak.lock()) d->doGotItem("entourage", n);
        });
    }
    if (result.newItem) {
        gotBattleItem_ = true;
        // Only one card is shown per quest. With follower 3 and item 7 both new, the card is for
        // "entourage" 3; the item sets its flag but starts no timer, so there is a single path to
        // "End Quest".
        if (!gotEntourageItem_) {
            const int n = result.newItem;
            timers_.setTimeout(kCardDelayMs, [weak, n] {
                if (auto d = weak.lock()) d->doGotItem("battle", n);
            });
        }
    }
}

void DialogueBox::addRewardBox(const QuestRewardRules::Board& board) {
    // The board is counted and stored before its picture is tried. If drawing fails, its text
    // still appears in boardTexts and its place in the stack stays empty, so later boards keep
    // their own heights and delays.
    rBoxes_ += 1;
    const int n = rBoxes_;
    boards_.push_back(board);
    std::shared_ptr<Image> picture;
    try {
        DrawnClip clip = DrawnClip::make(kBoardClip);
        clip.child("rewardText").setText(board.text);
        clip.child("rewardBoardBG").gotoAndStop(board.good ? 1 : 2);
        if (board.frame == QuestRewardRules::kItemFrame) clip.child("battleInv").gotoAndStop(board.icon);
        if (board.frame == QuestRewardRules::kFollowerFrame) clip.child("entourageInv").gotoAndStop(board.icon);
        const std::string sequence = std::string(kBoardSequence) + std::to_string(n);
        TexturePack::deleteTexturePack(boardPool_, sequence);  // a board of an earlier quest
        picture = Assets::convertToImage(clip, boardPool_, sequence, board.frame, board.frame);
    } catch (const std::exception& e) {
        Trace::line("DialogueBox: no picture for reward board " + std::to_string(n) + " (" + e.what() + ")");
        return;
    }
    picture->setName(std::string(kBoardSequence) + std::to_string(n));
    picture->setPosition(kBoardX, kBoardStartY);
    boardImages_.push_back(picture);
    addChild(picture);
    // n starts at 1, so the first board waits too. Board 3 starts after 180 ticks, rises for 60
    // and rests at y 600 - 3 × 95 = 315.
    auto t = BTween::create(picture, kBoardTicks, BTween::EASE_IN, n * kBoardTicks);
    t->moveTo(kBoardX, kBoardBaseY - kBoardStep * n);
    t->start();
}

void DialogueBox::doGotItem(const std::string& invType, int itemNum) {
    if (closed()) return;
    // The card hook may be empty. The timer below is started anyway, as it is what brings "End
    // Quest" when a card was due.
    if (showGotItem_) showGotItem_(invType, itemNum);
    std::weak_ptr<DialogueBox> weak = weakSelf();
    timers_.setTimeout(kExitAfterCardMs, [weak] {
        if (auto d = weak.lock()) {
            if (!d->closed()) d->activateButtons();
        }
    });
}

void DialogueBox::activateButtons() {
    if (closed()) return;
    // Clearing first means a repeated call replaces the buttons instead of stacking a second set.
    deactivateButtons();
    std::weak_ptr<DialogueBox> weak = weakSelf();
    auto handler = [weak](const Touch& touch) {
        if (auto d = weak.lock()) d->clickHandler(touch);
    };
    // The corner is (400 - 390, 300 - 290) = (10, 10). Row A therefore starts at (20, 470) and
    // ends at y 540, row B starts at y 534, and "End Quest" sits at (500, 522).
    const double left = kCentreX - kPageWidth / 2, top = kCentreY - kPageHeight / 2;
    if (isQuestion_) {
        buttonAnswerA_ = DuzarButton::create("AnswerA", "", handler, DuzarButton::INVISIBLE);
        coverRect(*buttonAnswerA_, left + kRowLeft, top + kRowTop, kRowWidth, kRowHeight);
        addChild(buttonAnswerA_);
        buttonAnswerB_ = DuzarButton::create("AnswerB", "", handler, DuzarButton::INVISIBLE);
        coverRect(*buttonAnswerB_, left + kRowLeft, top + kRowTop + kRowStep, kRowWidth, kRowHeight);
        addChild(buttonAnswerB_);
        return;
    }
    buttonExit_ = DuzarButton::create(std::string(ButtonName::EXIT), "End Quest", handler, DuzarButton::RECTANGLE);
    buttonExit_->setPosition(kExitLeft, top + kExitTop);
    addChild(buttonExit_);
}

void DialogueBox::deactivateButtons() {
    takeOff(buttonAnswerA_);
    takeOff(buttonAnswerB_);
    takeOff(buttonExit_);
}

void DialogueBox::clickHandler(const Touch& touch) {
    if (closed()) return;
    // One handler serves all three buttons and tells them apart by the target's name, so renaming
    // a button needs the same change here. A touch without a target gives an empty name and does
    // nothing.
    const std::string name = touch.target() ? touch.target()->name() : std::string();
    if (name == "AnswerA") answerSelected(1);
    else if (name == "AnswerB") answerSelected(2);
    else if (name == ButtonName::EXIT) endDialogue();
}

void DialogueBox::answerSelected(int answer) {
    if (closed() || !isQuestion_ || answered_) return;
    answered_ = true;
    // Any answer other than 1 counts as the second one, so aNum_ is 1 or 2 from here on. It stays
    // 0 for a quest number out of range.
    aNum_ = answer == 1 ? 1 : 2;
    removePage();
    addDialogueBox(false);
}

void DialogueBox::removePage() {
    deactivateButtons();
    if (dialogueBoxImage_) {
        // The tween goes before the picture it moves is disposed; an answer given during the fade
        // would otherwise leave it running on a removed image.
        BTween::removeTargetFromCue(dialogueBoxImage_);
        dialogueBoxImage_->removeFromParent(true);
        dialogueBoxImage_.reset();
    }
    // Both pages use the same sequence name in this pool, so the question's texture is cleared
    // before the outcome is drawn. The boards are in another pool and are not touched.
    TexturePack::deleteTexturePack(kPool);
}

void DialogueBox::endDialogue() {
    if (closed() || isQuestion_ || ended_) return;
    // Set before the hook runs, so a call back into endDialogue from the opener does nothing.
    ended_ = true;
    auto hold = self();  // the opener's hook may let go of the dialogue
    // The hook is moved into a local, so it runs at most once and stays alive during its own call
    // even if teardown clears the member.
    if (auto told = std::move(onComplete_)) told(true);
    killMe();
}

void DialogueBox::teardown() {
    // Teardown drops the hook without calling it, so a dialogue closed by other means than "End
    // Quest" reports nothing to the opener.
    onComplete_ = nullptr;
    showGotItem_ = nullptr;
    timers_.cancelAll();
    removePage();
    // Boards may still be rising or waiting their turn, so their tweens are removed before the
    // pictures are let go and the children disposed.
    for (auto& b : boardImages_) BTween::removeTargetFromCue(b);
    boardImages_.clear();
    removeEventListeners();
    removeChildren(0, -1, true);
}

std::vector<std::string> DialogueBox::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"qNum", "aNum", "isQuestion", "lucky", "rBoxes", "gotEntourageItem", "gotBattleItem",
                               "texts", "boardTexts"});
    return names;
}

// The names here must match those in fieldNames; any other name is passed on to Sprite. texts and
// boardTexts are built afresh on each read, so changing the returned value does not change the
// dialogue.
std::optional<Value> DialogueBox::getField(std::string_view name) const {
    if (name == "qNum") return Value(qNum_);
    if (name == "aNum") return Value(aNum_);
    if (name == "isQuestion") return Value(isQuestion_);
    if (name == "lucky") return Value(lucky_);
    if (name == "rBoxes") return Value(rBoxes_);
    if (name == "gotEntourageItem") return Value(gotEntourageItem_);
    if (name == "gotBattleItem") return Value(gotBattleItem_);
    if (name == "texts") {
        Value t = Value::object();
        for (const auto& [k, v] : texts_) t.set(k, Value(v));
        return t;
    }
    if (name == "boardTexts") {
        Value list = Value::array();
        for (const auto& b : boards_) list.push(Value(b.text));
        return list;
    }
    return Sprite::getField(name);
}

}  // namespace gld
