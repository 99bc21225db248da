// The duel screen's camera drag: a touch anywhere on the stage pans the battlefield, whatever it
// starts on, and the stage hears no touch for the duel once the screen has gone.
#include "game/battle/ArenaMenu.h"
#include "game/battle/BattleButtons.h"
#include "game/battle/OverlayArenaPanel.h"
#include "game/battle/Zuvuze.h"
#include "platform/display/TouchEvent.h"
#include "unit/game/battle/panels/DuelPanelsSupport.h"

namespace gld::duelpanelstest {
namespace {

class ArenaMenuDragTest : public DuelPanelsTest {
protected:
    // The duel screen of a final (the player opens), at his first turn with his buttons up.
    std::shared_ptr<ArenaMenu> openDuel() {
        // The stage's measures, as the game's start-up sets them.
        GlobalVars::stageW = 800;
        GlobalVars::stageH = 600;
        GlobalVars::stageWC = 400;
        GlobalVars::stageHC = 300;
        knight->tournamentBossFight = true;
        GlobalVars::arenaNumber = 1;
        screen->navMenuTo("ArenaMenu", "TownMenu");
        runFor(1200);
        auto arena = std::dynamic_pointer_cast<ArenaMenu>(newest());
        if (!arena) return nullptr;
        runFor(5000);
        return arena;
    }
    // A touch from `from`, moved left in three steps of 20 units, one tick each, and let go.
    void dragLeft(const Point& from) {
        touch(InputEvent::Kind::TouchBegan, from.x, from.y);
        step();
        for (int i = 1; i <= 3; ++i) {
            touch(InputEvent::Kind::TouchMoved, from.x - 20 * i, from.y);
            step();
        }
        touch(InputEvent::Kind::TouchEnded, from.x - 60, from.y);
        step();
    }
    bool within(const DisplayObject* o, const DisplayObject& ancestor) const {
        for (; o; o = o->parent())
            if (o == &ancestor) return true;
        return false;
    }
};

TEST_F(ArenaMenuDragTest, ADragStartingAnywhereOnTheStagePansTheCamera) {
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    auto arena = openDuel();
    ASSERT_TRUE(arena);
    ASSERT_TRUE(arena->battleButtons && arena->battleButtons->buttonsAvailable);
    ASSERT_TRUE(arena->heroCharacter && arena->villainCharacter && arena->overlayPanel);
    EXPECT_TRUE(stage->hasEventListener(TouchEvent::TOUCH));

    // A figure's middle, half his height above his feet, on the stage.
    auto middleOf = [](const Zuvuze& z) { return z.parent()->localToGlobal(Point(z.x(), z.bodyCentreY())); };
    const Rectangle hud = arena->overlayPanel->getBounds(stage.get());
    auto advance = arena->battleButtons->getChildByName("moveForward");
    ASSERT_TRUE(advance);
    const Rectangle button = advance->getBounds(stage.get());
    struct Case {
        const char* start;
        Point at;
        bool onButton;
    };
    const Case cases[] = {
        {"the sky", Point(400, 40), false},
        {"the ground between the knights", Point(400, 430), false},
        {"the HUD strip", Point(hud.x + hud.width / 2, hud.y + hud.height / 2), false},
        {"the player's figure", middleOf(*arena->heroCharacter), false},
        {"the opponent's figure", middleOf(*arena->villainCharacter), false},
        {"an action button", Point(button.x + button.width / 2, button.y + button.height / 2), true},
    };
    for (const Case& c : cases) {
        DisplayObject* hit = stage->hitTest(c.at);
        ASSERT_TRUE(hit) << c.start;
        EXPECT_EQ(within(hit, *arena->battleButtons), c.onButton) << c.start << " is hit as " << hit->className();
        arena->cameraOffsetX = 0;
        const double before = arena->arena->x();
        dragLeft(c.at);
        EXPECT_DOUBLE_EQ(arena->cameraOffsetX, 60) << c.start;
        EXPECT_LT(arena->arena->x(), before) << c.start << ": the battlefield follows the finger";
        EXPECT_TRUE(arena->battleButtons && arena->battleButtons->buttonsAvailable) << c.start << ": no tap";
    }

    // Gone with the screen: the stage hears no touch for the duel any more.
    arena->navMenuTo("TownMenu", "ArenaMenu");
    runFor(1300);
    ASSERT_NE(newest().get(), arena.get());
    EXPECT_FALSE(stage->hasEventListener(TouchEvent::TOUCH));
    dragLeft(Point(400, 300));
}

}  // namespace
}  // namespace gld::duelpanelstest
