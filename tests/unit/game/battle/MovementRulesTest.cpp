// Moves as numbers: bounds, walks, jumps, knock-backs, summoning, the push-apart and falls.
#include "BattleTestSupport.h"
#include "game/battle/MovementRules.h"

namespace gld {
namespace {

using testing::BattleTest;
using MovementRulesTest = BattleTest;
using K = MovementRules::JumpKind;

// Builds a field 1580 wide. Distance and range are given apart from the fighters' positions, so a
// test that passes both must keep them in agreement itself.
DuelGeometry arena(double distance = 300, double range = 150) {
    return DuelGeometry{.arenaLeftX = 0, .arenaRightX = 1580, .meleeRange = range, .combatDistance = distance};
}

// Fighters are held 200 units inside each wall, at 200 and 1380 here, and 50 units short of an
// opponent in front unless they may pass through. A fall needs both a forced move and the edge at
// the fighter's back: at the left bound, facing right can fall and facing left can't.
TEST_F(MovementRulesTest, Bounds) {
    struct Case {
        const char* what;
        double x;
        bool pass, forced, right;
        double villainX;
        double out;
        bool canFall;
    };
    const Case cases[] = {
        {"held at the left bound", 150, true, false, true, 900, 200, false},
        {"forced into the edge behind", 150, true, true, true, 900, 200, true},
        {"forced into the edge in front", 150, true, true, false, 900, 200, false},
        {"forced into the right edge behind", 1500, true, true, false, 100, 1380, true},
        {"not past the opponent in front", 880, false, false, true, 900, 850, false},
        {"facing left, not short of him", 920, false, false, false, 900, 950, false},
        {"passing through", 880, true, false, true, 900, 880, false},
    };
    for (const Case& c : cases) {
        const auto b = MovementRules::checkBoundaries(c.x, c.pass, c.forced, c.right, c.villainX, arena());
        EXPECT_EQ(b.x, c.out) << c.what;
        EXPECT_EQ(b.canFall, c.canFall) << c.what;
    }
}

// A walk covers 150 units here and then goes through the same bounds as other moves. From 400 it
// reaches 550, but from 800 it would reach 950 and is held at 850, 50 short of the opponent at
// 900.
TEST_F(MovementRulesTest, WalksKeepTheirDistanceAndTicks) {
    setStats(*hero, 5, 5, 10, 5);
    const auto w = MovementRules::walk(*hero, true, 400, true, 900, arena());
    EXPECT_EQ(w.distance, 150);
    EXPECT_EQ(w.destination, 550);
    EXPECT_EQ(w.ticks, 67);
    EXPECT_EQ(w.stamina, 1);
    EXPECT_EQ(w.pose, (Pose{"WalkForward", true, Eyes::RIGHT, Mouth::NORMAL}));
    EXPECT_EQ(MovementRules::walk(*hero, true, 800, true, 900, arena()).destination, 850);
    const auto back = MovementRules::walk(*hero, false, 300, true, 900, arena());
    // 300 less 150 would be 150, so the left bound holds the walk at 200.
    EXPECT_EQ(back.destination, 200);
    EXPECT_EQ(back.pose.name, "WalkBackward");
    // Facing left, forward is to the left.
    EXPECT_EQ(MovementRules::walk(*hero, true, 1200, false, 500, arena()).destination, 1050);
}

// Height is drawn before the somersault, so the queue order matters. Height 210 gives 0.42 s of
// flight, which is 210 / 500, and the landing step comes at 60 % of that, 252 ms. The midpoint 570
// lies halfway between 400 and 740.
TEST_F(MovementRulesTest, JumpsDrawDistanceHeightAndTheSomersaultInOrder) {
    setStats(*hero, 25, 5, 16, 5);  // h = 220, distance 340
    draws({210, 6});
    const auto j = MovementRules::jump(*hero, K::Voluntary, true, 400, 600, true, 600, arena());
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(j.height, 210);
    EXPECT_DOUBLE_EQ(j.flightTime, 0.42);
    EXPECT_DOUBLE_EQ(j.landingMs, 252);
    EXPECT_EQ(j.destination, 740);  // a voluntary jump passes over the opponent at 600
    EXPECT_EQ(j.midpoint, 570);
    EXPECT_TRUE(j.somersault);
    EXPECT_EQ(j.pose, (Pose{"Somersalt", true, Eyes::UP, Mouth::NORMAL}));
    EXPECT_TRUE(j.shake);
    EXPECT_EQ(j.stamina, -4);

    // 5 is drawn where 6 turned the somersault, which pins the limit between them at the same
    // height of 210.
    draws({210, 5});
    EXPECT_FALSE(MovementRules::jump(*hero, K::Voluntary, true, 400, 600, true, 900, arena()).somersault);
    // Not above 200: no somersault draw.
    draws({200});
    EXPECT_EQ(MovementRules::jump(*hero, K::Voluntary, true, 400, 600, true, 900, arena()).pose.name, "Jump");
    EXPECT_EQ(drawsLeft(), 0u);

    // The height's draw runs from half of h; the leap halves it; flight between 0.3 and 1.5 s.
    drawOf(110, 220, 111);
    const auto leap = MovementRules::jump(*hero, K::Leap, true, 400, 600, true, 500, arena());
    EXPECT_EQ(leap.height, 55);
    EXPECT_DOUBLE_EQ(leap.flightTime, 0.3);
    EXPECT_EQ(leap.stamina, -8);
    // The full 340 units would end at 740, so the leap is held 50 short of the opponent at 500,
    // unlike the voluntary jump above.
    EXPECT_EQ(leap.destination, 450);  // the leap may not pass the opponent
    EXPECT_EQ(leap.pose.name, "AttackLeap1");

    // The death fall: distance 80 + 1..300, then height 150..200, one second, no shake.
    drawOf(1, 300, 300);
    drawOf(150, 200, 180);
    const auto fall = MovementRules::jump(*hero, K::DeathFall, false, 900, 600, true, 1000, arena());
    EXPECT_EQ(fall.distance, 380);
    EXPECT_EQ(fall.height, 180);
    EXPECT_EQ(fall.flightTime, 1);
    // The landing step keeps to 60 % of the flight, so one second gives 600 ms.
    EXPECT_EQ(fall.landingMs, 600);
    EXPECT_EQ(fall.destination, 520);
    EXPECT_FALSE(fall.shake);
    EXPECT_EQ(fall.pose.name, "DeathFall");
}

TEST_F(MovementRulesTest, ForcedMovesAndThePushApart) {
    // 500 less 600 is outside the field, so the shove stops at the bound of 200. The fighter faces
    // right with that edge behind him, so he may fall.
    const auto shove = MovementRules::shoved(500, 600, true, 700, arena());
    EXPECT_EQ(shove.destination, 200);
    EXPECT_TRUE(shove.canFall);
    EXPECT_EQ(shove.ticks, 42);
    // Facing left, backwards is to the right. The shove carries him from 200 to 1200, straight
    // past the opponent at 700, because forced moves aren't stopped by the other fighter.
    EXPECT_EQ(MovementRules::shoved(200, 1000, false, 700, arena()).destination, 1200);

    const auto summoned = MovementRules::summoned(400, false, arena(300, 150));
    EXPECT_EQ(summoned.destination, 535);
    EXPECT_EQ(summoned.ticks, 54);
    // 640 is also the opponent's own place, and the result isn't held 50 short of it, since a
    // grapple has to be able to end there.
    EXPECT_EQ(MovementRules::grappled(640, true, 640, arena()).destination, 640);

    // Half the range is 75 and the gap is 60, so each fighter is set 75 from the other's old
    // place: 660 - 75 = 585 and 600 + 75 = 675. Each moves by the missing 15, which leaves them 90
    // apart, not 75.
    const auto apart = MovementRules::pushApart(600, 660, arena(60, 150));
    ASSERT_TRUE(apart.has_value());
    EXPECT_EQ(apart->selfX, 585);
    EXPECT_EQ(apart->otherX, 675);
    const auto mirrored = MovementRules::pushApart(660, 600, arena(60, 150));
    EXPECT_EQ(mirrored->selfX, 675);
    EXPECT_EQ(mirrored->otherX, 585);
    // A gap of exactly half the range is enough, and no move is returned. Callers must therefore
    // check the optional before reading it.
    EXPECT_FALSE(MovementRules::pushApart(600, 675, arena(75, 150)).has_value());
}

TEST_F(MovementRulesTest, Falls) {
    EXPECT_TRUE(MovementRules::opponentKeepsFooting(true));
    EXPECT_EQ(drawsLeft(), 0u);
    // The draw runs from 1 to 13. 4 still keeps the footing and 3 loses it.
    drawOf(1, 13, 4);
    EXPECT_TRUE(MovementRules::opponentKeepsFooting(false));
    drawOf(1, 13, 3);
    EXPECT_FALSE(MovementRules::opponentKeepsFooting(false));
    EXPECT_TRUE(MovementRules::tooFarInsideToFall(700, arena()));
    // The limit is 250 units from a wall, counted inclusively: 250 on the left and 1580 - 250 =
    // 1330 on the right. nearEdge() below agrees, with 1330 near and 1329 not.
    EXPECT_FALSE(MovementRules::tooFarInsideToFall(250, arena()));
    EXPECT_FALSE(MovementRules::tooFarInsideToFall(1330, arena()));
    EXPECT_EQ(MovementRules::sinkY(560), 1060);
    EXPECT_TRUE(arena().nearEdge(1330));
    EXPECT_FALSE(arena().nearEdge(1329));
    EXPECT_EQ(DuelGeometry::meleeRangeFor(10, 12), 200);
    EXPECT_EQ(DuelGeometry::meleeRangeFor(1, 3), 146);
}

}  // namespace
}  // namespace gld
