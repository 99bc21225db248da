#include <gtest/gtest.h>

#include <algorithm>

#include "DialogsTestSupport.h"
#include "game/toolkit/DuzarButton.h"

namespace gld::dialogstest {
namespace {

using DecisionBoxTest = DialogsTest;

std::shared_ptr<DecisionBox> boxOf(const std::shared_ptr<BaseMenu>& screen) {
    return std::dynamic_pointer_cast<DecisionBox>(screen->decisionBox);
}

TEST_F(DecisionBoxTest, SpringsOpenOverTheScreenAndShowsItsButtonsOn79thTick) {
    auto screen = openScreen();
    screen->doDecision("Delete knight?", "He will be gone for ever.");
    auto box = boxOf(screen);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), screen->parent());
    EXPECT_GT(box->parent()->getChildIndex(box.get()), box->parent()->getChildIndex(screen.get()));
    EXPECT_TRUE(GlobalVars::gameSounds->soundIsPlaying("harp"));
    EXPECT_TRUE(pool(DecisionBox::kPool, DecisionBox::kSequence));

    auto card = box->decisionBoxImage();
    EXPECT_DOUBLE_EQ(card->x(), 400);
    EXPECT_DOUBLE_EQ(card->y(), 300);
    EXPECT_DOUBLE_EQ(card->scaleX(), 0);
    // The fixture card is 520 wide; its picture has a few units of pad.
    EXPECT_NEAR(box->cardWidth(), 520, 12);

    // Two ticks a display frame: 18 of pause, 60 of springing, the buttons on the 79th.
    step(9);
    EXPECT_DOUBLE_EQ(card->scaleX(), 0);
    step(30);  // 78 ticks
    EXPECT_FALSE(box->buttonYes());
    step(1);
    ASSERT_TRUE(box->buttonYes());
    ASSERT_TRUE(box->buttonNo());
    EXPECT_DOUBLE_EQ(card->scaleX(), 1);
    EXPECT_EQ(box->buttonYes()->name(), "yes");
    EXPECT_EQ(box->buttonYes()->buttonText(), "Yes");
    EXPECT_EQ(box->buttonNo()->name(), "no");
    EXPECT_EQ(box->buttonNo()->buttonText(), "No");
    EXPECT_DOUBLE_EQ(card->width(), box->cardWidth());
    EXPECT_DOUBLE_EQ(box->buttonYes()->x(), 400 + box->cardWidth() / 2 - 180);
    EXPECT_DOUBLE_EQ(box->buttonNo()->x(), 400 + box->cardWidth() / 2 - 70);
    EXPECT_DOUBLE_EQ(box->buttonYes()->y(), 360);
    EXPECT_DOUBLE_EQ(box->buttonNo()->y(), 360);
    // The screen's own buttons stay off until the answer.
    EXPECT_FALSE(std::dynamic_pointer_cast<menutest::TestScreen>(screen)->go());
}

TEST_F(DecisionBoxTest, AnAnswerReachesTheScreenOnceWhileTheBoxIsUpAndThenTheBoxGoes) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        auto screen = openScreen();
        screen->doDecision("Delete knight?", "He will be gone for ever.");
        auto box = boxOf(screen);
        step(40);
        auto yesButton = box->buttonYes(), noButton = box->buttonNo();
        ASSERT_TRUE(yesButton && noButton);
        tapOn(yes ? *yesButton : *noButton);

        EXPECT_EQ(menutest::log(), (std::vector<std::string>{yes ? "decision:yes" : "decision:no", "box:up"}));
        EXPECT_TRUE(box->closed());
        EXPECT_FALSE(box->parent());
        EXPECT_TRUE(yesButton->isDisposed());
        EXPECT_TRUE(noButton->isDisposed());
        EXPECT_FALSE(box->buttonYes());
        EXPECT_FALSE(pool(DecisionBox::kPool, DecisionBox::kSequence));
        // The base hook forgot the box and gave the screen its buttons back.
        EXPECT_FALSE(screen->decisionBox);
        EXPECT_TRUE(std::dynamic_pointer_cast<menutest::TestScreen>(screen)->go());

        // Nothing more is answered: not by a tap where the button stood, not by a late click.
        tapAt(400 + box->cardWidth() / 2 - (yes ? 180 : 70), 360);
        box->answerSelected(true);
        box->killMe();
        EXPECT_EQ(std::count(menutest::log().begin(), menutest::log().end(), yes ? "decision:yes" : "decision:no"), 1);
        EXPECT_EQ(countOf("decision:"), 1);
    }
}

TEST_F(DecisionBoxTest, TapsDuringThePopUpReachNothing) {
    auto screen = openScreen();
    screen->doDecision("Delete knight?", "He will be gone for ever.");
    auto box = boxOf(screen);
    // Taps where the buttons will stand, during the pop-up, reach nothing.
    tapAt(400 + box->cardWidth() / 2 - 180, 360);
    tapAt(400 + box->cardWidth() / 2 - 70, 360);
    EXPECT_EQ(countOf("decision:"), 0);
    step(40);
    // A dimmed "no" answers all the same.
    box->buttonNo()->buttonMovieClip()->setAlpha(0.25);
    tapOn(*box->buttonNo());
    EXPECT_EQ(menutest::log(), (std::vector<std::string>{"decision:no", "box:up"}));
}

TEST_F(DecisionBoxTest, ABoxWhoseScreenGoesWhileItOpensNeverShowsButtonsNorAnswers) {
    auto screen = openScreen();
    screen->doDecision("Delete knight?", "He will be gone for ever.");
    auto box = boxOf(screen);
    step(10);
    screen->killMe();
    EXPECT_TRUE(box->closed());
    EXPECT_FALSE(box->parent());
    EXPECT_FALSE(pool(DecisionBox::kPool, DecisionBox::kSequence));
    step(100);
    EXPECT_FALSE(box->buttonYes());
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(countOf("decision:"), 0);
}

TEST_F(DecisionBoxTest, EachQuestionDrawsItsOwnCard) {
    auto screen = openScreen();
    screen->doDecision("Delete Gawain?", "He will be gone for ever.");
    auto first = boxOf(screen);
    auto firstTexture = TexturePack::getTexturePack(DecisionBox::kPool, DecisionBox::kSequence);
    step(40);
    tapOn(*first->buttonNo());
    ASSERT_FALSE(pool(DecisionBox::kPool, DecisionBox::kSequence));

    screen->doDecision("Delete Bors?", "He too will be gone.");
    auto second = boxOf(screen);
    ASSERT_NE(first, second);
    EXPECT_EQ(second->decisionHeading(), "Delete Bors?");
    EXPECT_EQ(second->decisionMain(), "He too will be gone.");
    auto secondTexture = TexturePack::getTexturePack(DecisionBox::kPool, DecisionBox::kSequence);
    ASSERT_TRUE(secondTexture);
    EXPECT_NE(secondTexture, firstTexture);
}

TEST_F(DecisionBoxTest, ACardThatCannotBeDrawnStillAsksTheQuestion) {
    // No stand-in through the maker: the box itself copes without its picture.
    auto screen = openScreen();
    TexturePack::setContextReady(false);
    screen->doDecision("Delete knight?", "He will be gone for ever.");
    auto box = boxOf(screen);
    EXPECT_TRUE(traced("DecisionBox"));
    TexturePack::setContextReady(true);
    step(40);
    ASSERT_TRUE(box->buttonYes());
    EXPECT_DOUBLE_EQ(box->buttonYes()->x(), 400 + DecisionBox::kFallbackWidth / 2 - 180);
    tapOn(*box->buttonYes());
    EXPECT_EQ(countOf("decision:yes"), 1);
}

}  // namespace
}  // namespace gld::dialogstest

namespace gld::dialogstest {
namespace {

// The answer goes to the screen that asked, whichever screen is current by then, and never to a
// screen that has gone: torn down, or let go altogether.
TEST_F(DecisionBoxTest, TheAnswerGoesToTheAskerAndNeverToAScreenThatHasGone) {
    auto castle = std::dynamic_pointer_cast<AskingScreen>(openScreen());
    ASSERT_TRUE(castle);
    castle->doDecision("Delete knight?", "He will be gone for ever.");
    auto box = boxOf(castle);
    // Another screen comes up over the asker and becomes current.
    portal->navMenuTo("TownMenu");
    runFor(20);
    ASSERT_NE(GlobalVars::currentMenu, castle);
    step(40);
    ASSERT_TRUE(box->buttonYes());
    menutest::log().clear();
    tapOn(*box->buttonYes());
    EXPECT_EQ(menutest::log(), (std::vector<std::string>{"decision:yes", "box:up"}));

    menutest::log().clear();
    auto answer = castle->answerHook();
    answer(false);
    EXPECT_EQ(menutest::log().front(), "decision:no");
    menutest::log().clear();
    castle->killMe();
    answer(true);  // torn down but still held
    std::weak_ptr<AskingScreen> gone = castle;
    castle.reset();
    answer(true);  // let go
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(countOf("decision:"), 0);
}

}  // namespace
}  // namespace gld::dialogstest
