#include <gtest/gtest.h>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/quests/NobleDeedOverlay.h"
#include "game/toolkit/PDParticleLayer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "support/GameStageTest.h"

namespace gld {
namespace {

class NobleDeedOverlayTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("quests", GLD_QUEST_FIXTURES, Clips::OverGameClips); }
    static void TearDownTestSuite() { restoreAssetRoot(); }
};

// The overlay going takes off the animation clock only its own card pictures: someone else's clip
// and a particle system go on advancing.
TEST_F(NobleDeedOverlayTest, GoingLeavesTheRestOfTheAnimationClockRunning) {
    runUntil(700);
    CharacterObject::create(true, "Tester");
    auto layer = std::dynamic_pointer_cast<PDParticleLayer>(GlobalVars::TopPDparticleLayer);
    ASSERT_TRUE(layer);
    auto system = layer->addParticle(24, 400, 300, "particleLeaves", -1);
    ASSERT_TRUE(system);

    auto others = std::make_shared<MovieClip>(
        std::vector<std::shared_ptr<Texture>>{Texture::empty(4, 4), Texture::empty(4, 4), Texture::empty(4, 4)});
    others->play();
    stage->addChild(others);
    stage->juggler().add(others);

    int ends = 0;
    auto overlay = std::make_shared<NobleDeedOverlay>([&ends] { ++ends; });
    stage->addChild(overlay);
    ASSERT_EQ(overlay->cardPictures().size(), 8u);
    for (const auto& p : overlay->cardPictures()) EXPECT_TRUE(stage->juggler().contains(p.get()));
    const auto pictures = overlay->cardPictures();
    runFor(600);
    overlay->killMe();
    for (const auto& p : pictures) EXPECT_FALSE(stage->juggler().contains(p.get()));
    EXPECT_TRUE(stage->juggler().contains(others.get()));
    EXPECT_TRUE(stage->juggler().contains(system.get()));
    // The clock itself runs on: the clip steps on.
    const int frame = others->currentFrame();
    stage->juggler().advanceTime(0.2);
    EXPECT_NE(others->currentFrame(), frame);
    EXPECT_TRUE(stage->juggler().contains(system.get()));
    EXPECT_EQ(ends, 0);
}

// A card turned and the overlay gone before the reveal: the reveal never fires into it, the end is
// never called.
TEST_F(NobleDeedOverlayTest, NothingFiresAfterTheOverlayHasGone) {
    runUntil(700);
    CharacterObject::create(true, "Tester");
    int ends = 0;
    auto overlay = std::make_shared<NobleDeedOverlay>([&ends] { ++ends; });
    stage->addChild(overlay);
    runFor(1200);
    tapAt(200, 330);
    EXPECT_FALSE(overlay->cardsCanBePressed());
    overlay->killMe();
    runFor(2000);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(overlay->closed());
}

}  // namespace
}  // namespace gld
