/*
 * Exercises the life of a button's shared picture, counted by holders under a key, and the
 * dragging flag that keeps a button usable after it leaves the stage.
 */
#include "../menu/MenuTestSupport.h"

namespace gld::menutest {
namespace {

using DuzarButtonTest = MenuTest;

// Buttons of one name, text and style share one picture, freed only with the last of them.
TEST_F(DuzarButtonTest, ButtonsShareAPictureUntilTheLastOneLeaves) {
    auto a = DuzarButton::create("go", "Roll", nullptr);
    auto b = DuzarButton::create("go", "Roll", nullptr);
    const std::string key = a->pictureKey();
    // The key joins name, text and style, so a button differing in one of them would have its own
    // picture and count.
    EXPECT_EQ(key, "go_Roll_button1");
    portal->addChild(a);
    portal->addChild(b);
    EXPECT_EQ(DuzarButton::holdersOf(key), 2);
    ASSERT_TRUE(a->buttonMovieClip()->texture());
    EXPECT_EQ(a->buttonMovieClip()->texture()->source(), b->buttonMovieClip()->texture()->source());
    a->removeFromParent();
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(DuzarButton::holdersOf(key), 1);
    EXPECT_TRUE(TexturePack::getTexturePack(DuzarButton::kPool, key));
    b->removeFromParent();
    EXPECT_EQ(DuzarButton::holdersOf(key), 0);
    EXPECT_FALSE(TexturePack::getTexturePack(DuzarButton::kPool, key));
}

TEST_F(DuzarButtonTest, ADraggedButtonSurvivesLeavingTheStage) {
    int taps = 0;
    auto b = DuzarButton::create("go", "Go", [&](const Touch&) { ++taps; });
    b->setPosition(100, 100);
    portal->addChild(b);
    // Leaving the stage normally disposes a button; the flag must be set before the removal to
    // prevent that. The later tap shows the callback also survived.
    b->dragging = true;
    b->removeFromParent();
    EXPECT_FALSE(b->isDisposed());
    b->dragging = false;
    portal->addChild(b);
    tapAt(100, 100);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(b->tapName(), "go");
}

}  // namespace
}  // namespace gld::menutest
