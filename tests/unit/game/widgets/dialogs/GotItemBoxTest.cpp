/*
 * Asks a screen for a got-item card through doGotItemBox and checks the card's look, its
 * ten-second life, taps, replacement and bad item numbers. A test opens a screen, fetches the card
 * with cardOf, moves the clock by frames or milliseconds and then asks whether the card is closed.
 * Cards share one texture pack key, so the tests with two cards check that the end of the first
 * leaves the second's picture in place.
 */
#include <gtest/gtest.h>

#include "DialogsTestSupport.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld::dialogstest {
namespace {

using GotItemBoxTest = DialogsTest;

// Gives null when the screen holds no card. The pointer shares ownership, so a test can still ask
// for closed() and parent() after the card has left the stage.
std::shared_ptr<GotItemBox> cardOf(const std::shared_ptr<BaseMenu>& screen) {
    return std::dynamic_pointer_cast<GotItemBox>(screen->gotItemBox);
}

// Entourage and battle items get card frames 1 and 2, while a misc number names the frame itself:
// 3 gives frame 3, and the 40 of the last test finds no frame.
TEST_F(GotItemBoxTest, EachKindShowsItsFrameItsPictureAndTheCataloguesTexts) {
    struct Case {
        const char* invType;
        int itemNum;
        int frame;
    };
    for (const Case c : {Case{"entourage", 2, 1}, Case{"battle", 3, 2}, Case{"misc", 3, 3}}) {
        SCOPED_TRACE(c.invType);
        auto screen = openScreen();
        screen->doGotItemBox(c.invType, c.itemNum);
        auto card = cardOf(screen);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->parent(), screen->stage());  // on the stage itself, over the screens to come
        EXPECT_EQ(card->cardFrame(), c.frame);
        const std::string kind = c.invType;
        if (kind == "misc") {
            EXPECT_EQ(card->pictureFrame(), 0);
            EXPECT_EQ(card->itemName(), "");
        } else {
            // The expected texts come from the catalogue, so rewording an item does not break the
            // test. The check for a non-empty name below keeps two blank records from passing as
            // equal.
            const Value info = kind == "entourage" ? tomeOfKnowledge::getEntourageItemInfo(c.itemNum)
                                                   : tomeOfKnowledge::getBattleItemInfo(c.itemNum);
            EXPECT_EQ(card->pictureFrame(), info.get("itemNum").toInt());
            EXPECT_EQ(card->itemName(), info.get("itemName").toString());
            EXPECT_EQ(card->flavourText(), info.get("flavourText").toString());
            EXPECT_EQ(card->description(), info.get("description").toString());
            EXPECT_FALSE(card->itemName().empty());
        }
        EXPECT_TRUE(pool(GotItemBox::kPool, GotItemBox::kSequence));
        EXPECT_TRUE(GlobalVars::gameSounds->soundIsPlaying("gotItem"));

        // Centred on (400, 320), it grows from nothing over 60 ticks (30 display frames).
        const Rectangle full = card->gotItemBoxImage()->bounds();
        EXPECT_DOUBLE_EQ(card->pivotX(), full.width / 2);
        EXPECT_DOUBLE_EQ(card->pivotY(), full.height / 2);
        EXPECT_DOUBLE_EQ(card->x(), 400);
        EXPECT_DOUBLE_EQ(card->y(), 320);
        EXPECT_DOUBLE_EQ(card->scaleX(), 0);
        step(15);
        // 15 frames are 30 of the 60 ticks, half the time, yet the scale must already be past 0.5:
        // the growth is not linear.
        EXPECT_GT(card->scaleX(), 0.5);
        EXPECT_LT(card->scaleX(), 1);
        step(15);
        EXPECT_DOUBLE_EQ(card->scaleX(), 1);
        const Rectangle onStage = card->getBounds(nullptr);
        EXPECT_NEAR(onStage.x + onStage.width / 2, 400, 1e-9);
        EXPECT_NEAR(onStage.y + onStage.height / 2, 320, 1e-9);
        // The card hangs on the stage and not on its screen, so the loop closes it before the next
        // case opens another.
        card->killMe();
    }
}

TEST_F(GotItemBoxTest, ACardLeftAloneGoesAfterTenSeconds) {
    auto screen = openScreen();
    const double made = menutest::now();
    screen->doGotItemBox("entourage", 1);
    auto card = cardOf(screen);
    runBefore(made + 10000);
    EXPECT_FALSE(card->closed());
    EXPECT_TRUE(card->parent());
    step();
    EXPECT_TRUE(card->closed());
    EXPECT_FALSE(card->parent());
    EXPECT_FALSE(pool(GotItemBox::kPool, GotItemBox::kSequence));
    EXPECT_FALSE(GotItemBox::shown());
}

TEST_F(GotItemBoxTest, ATapClosesItAtOnceAndItsTimerSparesTheNextCard) {
    auto screen = openScreen();
    const double made = menutest::now();
    screen->doGotItemBox("entourage", 1);
    auto first = cardOf(screen);
    runFor(4000);
    tapAt(400, 320);
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first->parent());

    runFor(1000);
    screen->doGotItemBox("battle", 2);
    auto second = cardOf(screen);
    // The second card opened a little after 5,000 ms, so at 10,500 it is about half through its
    // own ten seconds. If it were closed here, the first card's timer would be the cause.
    runUntil(made + 10500);  // past the first card's ten seconds
    EXPECT_FALSE(second->closed());
    EXPECT_TRUE(pool(GotItemBox::kPool, GotItemBox::kSequence));
}

TEST_F(GotItemBoxTest, ATapDuringThePopUpCloses_ASlideOffDoesNot) {
    auto screen = openScreen();
    screen->doGotItemBox("entourage", 1);
    auto card = cardOf(screen);
    // 20 frames are 40 of the 60 ticks of growth, and the two steps around the release make it 44,
    // so the tap at the end also begins before the card is full size.
    step(20);
    // Begun on the card, ended off it.
    touch(InputEvent::Kind::TouchBegan, 400, 320);
    step();
    touch(InputEvent::Kind::TouchEnded, 790, 590);
    step();
    EXPECT_FALSE(card->closed());
    tapAt(400, 320);
    EXPECT_TRUE(card->closed());
}

TEST_F(GotItemBoxTest, TheNextCardReplacesTheOneShown) {
    auto screen = openScreen();
    screen->doGotItemBox("entourage", 1);
    auto first = cardOf(screen);
    auto firstPack = TexturePack::getTexturePack(GotItemBox::kPool, GotItemBox::kSequence);
    runFor(2000);
    screen->doGotItemBox("entourage", 2);
    auto second = cardOf(screen);
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(GotItemBox::shown(), second);
    EXPECT_EQ(second->itemName(), tomeOfKnowledge::getEntourageItemInfo(2).get("itemName").toString());
    auto secondPack = TexturePack::getTexturePack(GotItemBox::kPool, GotItemBox::kSequence);
    ASSERT_TRUE(secondPack);
    EXPECT_NE(secondPack, firstPack);
    // The first card's close left the second's picture alone.
    runFor(9000);
    // 11 seconds have passed since the first card opened and 9 since the second, so only the first
    // card's time is up.
    EXPECT_FALSE(second->closed());
    EXPECT_TRUE(pool(GotItemBox::kPool, GotItemBox::kSequence));
}

TEST_F(GotItemBoxTest, ItOutlivesTheScreenThatAskedForIt) {
    auto screen = openScreen();
    const double made = menutest::now();
    screen->doGotItemBox("entourage", 1);
    auto card = cardOf(screen);
    portal->navMenuTo("TownMenu");
    runFor(20);
    screen->killMe();
    runFor(1000);
    EXPECT_NE(newest(), screen);
    EXPECT_FALSE(card->closed());
    ASSERT_TRUE(card->parent());
    EXPECT_TRUE(card->stage());
    // It lies over the display root, so the next screen does not cover it.
    EXPECT_GT(stage->getChildIndex(card.get()), stage->getChildIndex(portal.get()));
    // The ten seconds still count from the request, not from the change of screen. The extra 20 ms
    // leave room for the frame that closes the card.
    runUntil(made + 10020);
    EXPECT_TRUE(card->closed());
}

TEST_F(GotItemBoxTest, NumbersWithoutPicturesAreTracedAndTheCardStillGoes) {
    struct Case {
        const char* invType;
        int itemNum;
        const char* trace;
    };
    for (const Case c : {Case{"entourage", 9999, "no picture frame"}, Case{"misc", 40, "no frame 40"},
                         Case{"misc", -3, "no frame -3"}}) {
        SCOPED_TRACE(c.invType + std::to_string(c.itemNum));
        auto screen = openScreen();
        // Lines kept while the screen opened are dropped, so the match must come from this card's
        // request.
        traces_->clear();
        screen->doGotItemBox(c.invType, c.itemNum);
        auto card = cardOf(screen);
        EXPECT_TRUE(traced(c.trace));
        runFor(10100);
        EXPECT_TRUE(card->closed());
    }
}

}  // namespace
}  // namespace gld::dialogstest
