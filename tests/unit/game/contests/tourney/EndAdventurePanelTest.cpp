/*
 * Checks the panel that shows a contest's outcome: its icon, its drawing, its zoom and its
 * closing. The picture is drawn when the panel is first added to the stage, not when it is
 * constructed, and its texture pack is kept under a pool and sequence shared by all panels.
 * Closing removes the panel and the pack, and a panel closed before it reaches the stage stays
 * undrawn.
 */
#include "game/contests/EndAdventurePanel.h"

#include <gtest/gtest.h>

#include "game/toolkit/TexturePack.h"
#include "platform/display/Image.h"
#include "unit/game/contests/tourney/TourneyStageTest.h"

namespace gld {
namespace {

class EndAdventurePanelTest : public tourneytest::TourneyStageTest {};

TEST(EndAdventurePanelIcons, FrameByResultAndStake) {
    struct Case {
        bool good, gold;
        int frame;
    } cases[] = {{true, true, 3}, {false, true, 4}, {true, false, 1}, {false, false, 2}};
    // The stake picks the pair of frames, 3 and 4 for gold or 1 and 2 otherwise, and a good result
    // takes the first of the pair.
    for (const auto& c : cases) EXPECT_EQ(EndAdventurePanel::iconFrame(c.good, c.gold), c.frame) << c.good << c.gold;
}

TEST_F(EndAdventurePanelTest, DrawsOnceOnTheStageAndZoomsIn) {
    auto panel = std::make_shared<EndAdventurePanel>(true, "You drew!", "Neither knight fell.\n\nWell ridden.", true);
    EXPECT_FALSE(panel->initialised());
    EXPECT_EQ(panel->endAdventureImage(), nullptr);
    EXPECT_EQ(TexturePack::getTexturePack(EndAdventurePanel::kPool, EndAdventurePanel::kSequence), nullptr);

    stage->addChild(panel);
    ASSERT_TRUE(panel->initialised());
    ASSERT_NE(panel->endAdventureImage(), nullptr);
    EXPECT_NE(TexturePack::getTexturePack(EndAdventurePanel::kPool, EndAdventurePanel::kSequence), nullptr);
    EXPECT_DOUBLE_EQ(panel->x(), 400);
    EXPECT_DOUBLE_EQ(panel->y(), 500);
    // The zoom starts at double size and settles at 1. It is still under way after 30 ticks and
    // finished after 62.
    EXPECT_DOUBLE_EQ(panel->scaleX(), 2);
    tweenTicks(30);
    EXPECT_GT(panel->scaleX(), 1);
    EXPECT_LT(panel->scaleX(), 2);
    tweenTicks(32);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 1);

    // Taken off and put back, it does not draw again.
    const auto first = panel->endAdventureImage();
    panel->removeFromParent();
    stage->addChild(panel);
    // The same picture object is kept, so adding the panel again did not build a new one.
    EXPECT_EQ(panel->endAdventureImage(), first);
    panel->killMe();
}

TEST_F(EndAdventurePanelTest, ALaterPanelNeverShowsTheEarlierPicture) {
    auto won = std::make_shared<EndAdventurePanel>(true, "You won!", "Ten gold.", true);
    stage->addChild(won);
    auto wonImage = std::dynamic_pointer_cast<Image>(won->endAdventureImage());
    ASSERT_NE(wonImage, nullptr);
    // Taken before the second panel is drawn, since both panels use the same pool and sequence.
    const auto wonTexture = wonImage->texture();

    // The earlier panel is still up when the next is drawn (a screen that did not dispose it).
    auto lost = std::make_shared<EndAdventurePanel>(false, "You lost!", "Ten gold gone.", true);
    stage->addChild(lost);
    auto lostImage = std::dynamic_pointer_cast<Image>(lost->endAdventureImage());
    ASSERT_NE(lostImage, nullptr);
    // A pack found under the shared key must not be reused, or the loser would see "You won!".
    EXPECT_NE(lostImage->texture(), wonTexture);

    won->killMe();
    lost->killMe();
    // Both panels have to be closed before this check, as both drew under this key.
    EXPECT_EQ(TexturePack::getTexturePack(EndAdventurePanel::kPool, EndAdventurePanel::kSequence), nullptr);
    EXPECT_EQ(lost->parent(), nullptr);
    EXPECT_TRUE(lost->closed());
    lost->killMe();  // a second close does nothing
}

TEST_F(EndAdventurePanelTest, DisposedBeforeItReachesTheStage) {
    auto panel = std::make_shared<EndAdventurePanel>(false, "h", "s", false);
    // Closed first and added afterwards, so reaching the stage must no longer start the drawing.
    panel->killMe();
    stage->addChild(panel);
    EXPECT_FALSE(panel->initialised());
    EXPECT_EQ(panel->endAdventureImage(), nullptr);
}

}  // namespace
}  // namespace gld
