/*
 * Drives the quest dialogue on a running stage: a town screen opens it by quest number, frames are
 * stepped, and taps or direct calls pick an answer. The checks read the dialogue's boards and
 * buttons together with the knight's questSuccessChance, which shows whether an answer was
 * counted. The roll behind an answer is taken from a shared queue, so a draw has to be queued
 * before the answer that uses it.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/quests/DialogueBox.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Random.h"
#include "platform/display/Stage.h"
#include "support/GameStageTest.h"

namespace gld {
namespace {

class DialogueBoxTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("quests_dialogue", GLD_QUEST_FIXTURES, Clips::OverGameClips); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    // The town's stand-in as the opener, with a knight of level 1.
    std::shared_ptr<BaseMenu> opener() {
        runUntil(700);
        knight = CharacterObject::create(true, "Tester");
        portal->navMenuTo("TownMenu");
        runFor(100);
        return newest();
    }
    // Gives null when the screen holds no dialogue or one of another type, so a test can assert
    // that it really opened.
    std::shared_ptr<DialogueBox> dialogueOf(const std::shared_ptr<BaseMenu>& s) {
        return std::dynamic_pointer_cast<DialogueBox>(s->dialogueBox);
    }
    void tapOn(const DisplayObject& o, double dy = 0) {
        const Rectangle b = o.getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2 + dy);
    }
    std::shared_ptr<CharacterObject> knight;
};

TEST_F(DialogueBoxTest, TheRowsComeAfterTheFadeAndEachTapHasOneEffect) {
    auto screen = opener();
    ASSERT_TRUE(screen);
    screen->doDialogue(13);
    auto d = dialogueOf(screen);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parent(), screen->parent());
    // 18 ticks of pause and 120 of fading, two ticks a display frame: 69 frames.
    step(68);
    EXPECT_FALSE(d->buttonAnswerA());
    // The first 68 steps stop one frame short of the rows; two more reach frame 70, just past the
    // 69 counted above.
    step(2);
    ASSERT_TRUE(d->buttonAnswerA() && d->buttonAnswerB());
    const Rectangle a = d->buttonAnswerA()->getBounds(nullptr), b = d->buttonAnswerB()->getBounds(nullptr);
    EXPECT_NEAR(a.x, 20, 0.5);
    EXPECT_NEAR(a.y, 470, 0.5);
    EXPECT_NEAR(a.width, 800, 0.5);
    EXPECT_NEAR(a.height, 70, 0.5);
    EXPECT_NEAR(b.y - a.y, 64, 0.5);
    // A tap on the rows' overlap is answer B's; the lucky roll and quest 13's stars.
    Random::rules().queueDraw(1, 100, 1);
    // Row A spans y 470 to 540 and row B starts 64 lower, at 534, so 537 lies inside both.
    tapAt(400, 537);
    EXPECT_EQ(d->aNum(), 2);
    EXPECT_FALSE(d->isQuestion());
    ASSERT_EQ(d->boards().size(), 1u);
    EXPECT_EQ(d->boards()[0].text, "You gain 21 stars!\n");
    // A success takes 10 off the chance, here from 100 to 90.
    EXPECT_EQ(knight->questSuccessChance, 90);
    // "End Quest" at once; a second tap after the first does nothing more.
    ASSERT_TRUE(d->buttonExit());
    EXPECT_DOUBLE_EQ(d->buttonExit()->x(), 500);
    EXPECT_DOUBLE_EQ(d->buttonExit()->y(), 10 + 512);
    const auto exit = d->buttonExit();
    tapOn(*exit);
    EXPECT_TRUE(d->closed());
    EXPECT_EQ(screen->nMenu, "TownMenu");
    // These calls go past the button: if a closed dialogue still took an answer, the chance would
    // move away from 90.
    d->endDialogue();
    d->answerSelected(1);
    EXPECT_EQ(knight->questSuccessChance, 90);
}

TEST_F(DialogueBoxTest, AScreenLeavingWithTheDialogueOpenTakesItAndItsTimersAlong) {
    auto screen = opener();
    screen->doDialogue(22);  // the Kitten: a card is due 1,000 ms after the outcome page
    auto d = dialogueOf(screen);
    step(70);
    Random::rules().queueDraw(1, 100, 1);
    d->answerSelected(1);
    EXPECT_TRUE(d->gotEntourageItem());
    screen->killMe();
    EXPECT_TRUE(d->closed());
    EXPECT_EQ(d->parent(), nullptr);
    // Runs well beyond the card's delay, so a timer that outlived the dialogue would show in
    // gotItemBox.
    runFor(6000);
    EXPECT_FALSE(screen->gotItemBox);
    EXPECT_FALSE(d->buttonExit());
}

TEST_F(DialogueBoxTest, AQuestNumberWithoutAQuestOnlyOffersItsEnd) {
    for (int n : {0, 52, -3}) {
        auto screen = opener();
        // From 70 a counted success would leave 60 and a failure 80, so an unchanged 70 shows that
        // no roll was counted.
        knight->questSuccessChance = 70;
        screen->doDialogue(n);
        auto d = dialogueOf(screen);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->isQuestion());
        EXPECT_TRUE(d->boards().empty());
        EXPECT_TRUE(d->buttonExit());
        EXPECT_FALSE(d->buttonAnswerA());
        EXPECT_EQ(knight->questSuccessChance, 70);
        d->endDialogue();
        runFor(1500);
    }
}

}  // namespace
}  // namespace gld
