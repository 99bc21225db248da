/*
 * Runs the castle screen on a stage to check what an award does over time: fireworks that relaunch
 * until the screen goes, and a button that ends the award once. The fixture marks a piece as
 * earned before it navigates, so both tests begin with the count already raised from 0 to 1. They
 * then let time pass, tap or navigate away, and read the screen's fields, the knight and the
 * texture pool.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "game/town/CastleMenu.h"
#include "support/GameStageTest.h"

namespace gld {
namespace {

// The castle on a stage with the game's own clips: an award's fireworks run on their timer and
// must stop with the screen.
class CastleMenuTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("castle", GLD_MENU_FIXTURES, Clips::OverGameClips); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    void afterReset() override {
        tomeOfKnowledge::setupTome();
        installCharacterSeams();
    }
    void afterStage() override {
        runUntil(200);
        auto splash = newest();
        knight = CharacterObject::create(true, "Percival", 1, false);
        knight->castlePieceEarnt = true;
        portal->navMenuTo("CastleMenu");
        runFor(20);
        // The splash is taken down only when another screen has become the newest. If the
        // navigation brought up nothing, it is left alone and the cast below decides the outcome.
        if (splash && splash.get() != newest().get()) splash->killMe();
        runFor(20);
        castle = std::dynamic_pointer_cast<CastleMenu>(newest());
        ASSERT_TRUE(castle);
    }
    // The fixture's own references are dropped first, so that they keep neither the screen nor the
    // knight alive past the stage.
    void beforeStageGoes() override {
        castle.reset();
        knight.reset();
    }

    static bool anyFlarePicture() {
        for (int f = 1; f <= 5; ++f)
            if (TexturePack::getTexturePack(CastleMenu::kPool, "flare" + std::to_string(f))) return true;
        return false;
    }

    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<CastleMenu> castle;
};

TEST_F(CastleMenuTest, FireworksGoOnUntilTheScreenLeavesAndNoLaunchFollowsTheTeardown) {
    EXPECT_TRUE(castle->award);
    EXPECT_EQ(knight->castlePieces, 1);
    EXPECT_EQ(castle->launches, 1);
    // With gaps of 3 s, 9 s add three launches to the first one, and with gaps of 2 s about four,
    // so 4 to 6 covers both ends.
    runFor(9000);
    // One launch every 2 to 3 s, each rearming the next.
    EXPECT_GE(castle->launches, 4);
    EXPECT_LE(castle->launches, 6);
    EXPECT_TRUE(anyFlarePicture());
    // A weak reference lets the test look at the screen later without being what keeps it alive;
    // the fixture's strong one is dropped after the navigation.
    std::weak_ptr<CastleMenu> weak = castle;
    const int launches = castle->launches;
    knight->castlePieceEarnt = false;
    castle->navMenuTo("AdventureMenu");
    castle.reset();
    runFor(1200);
    ASSERT_TRUE(weak.expired() || weak.lock()->tornDown());
    EXPECT_FALSE(anyFlarePicture());
    runFor(10000);
    // A launch after the teardown would have drawn its flare into the screen's pool again.
    EXPECT_FALSE(anyFlarePicture());
    // Something else may still hold the screen after its teardown; then its launch count must also
    // have stood still.
    if (auto c = weak.lock()) {
        EXPECT_EQ(c->launches, launches);
    }
}

TEST_F(CastleMenuTest, DoneBeforeTheNewSectionShowsEndsTheAwardOnceWithTheCountRaised) {
    runFor(500);
    ASSERT_TRUE(castle->castle);
    // An alpha of 0 proves that the tap below comes before the new section has begun to show.
    EXPECT_EQ(castle->castle->alpha(), 0);
    ASSERT_TRUE(castle->buttonBack);
    // The rectangle is kept because the second tap needs the same spot after the first has set the
    // screen leaving.
    const Rectangle r = castle->buttonBack->getBounds(nullptr);
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_FALSE(knight->castlePieceEarnt);
    EXPECT_EQ(knight->castlePieces, 1);
    EXPECT_EQ(castle->nMenu, "TownMenu");
    // A second tap while the screen leaves changes nothing.
    knight->castlePieceEarnt = true;
    // The flag was raised again by hand just before, so a second run of the button's work would
    // show as the flag going down.
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_TRUE(knight->castlePieceEarnt);
    EXPECT_EQ(knight->castlePieces, 1);
    EXPECT_EQ(castle->nMenu, "TownMenu");
}

}  // namespace
}  // namespace gld
