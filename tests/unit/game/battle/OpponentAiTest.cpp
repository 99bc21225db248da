// The opponent's decision: badly hurt, the item chance, the tree's cells and deciding afresh.
#include "BattleTestSupport.h"
#include "game/battle/OpponentAi.h"
#include "game/characters/SkillNames.h"
#include "game/tomes/BattleItemNumbers.h"

namespace gld {
namespace {

using testing::BattleTest;
using OpponentAiTest = BattleTest;
using A = OpponentAi::Action;
using State = OpponentAi::State;

// An unhurt fighter with no skill, charge or edge set, standing 120 from the player. Rows switch
// on just the flags they are about. The backup weapon is filled in so that a switch has a name to
// return.
State melee() {
    State s;
    s.withinMelee = true;
    s.combatDistance = 120;
    s.backupWeapon = "sword";
    return s;
}
// Built from melee() so that the two starting states differ only in reach and distance. A field
// added to melee() reaches the rows beyond reach as well.
State beyond() {
    State s = melee();
    s.withinMelee = false;
    s.combatDistance = 400;
    return s;
}

// The limit is below a quarter, not at it: 24 of 100 counts and 25 doesn't. A fighter whose
// maximum is 0 isn't badly hurt, so 0 of 0 must not be taken as being under the limit.
TEST_F(OpponentAiTest, BadlyHurtBelowAQuarter) {
    villain->maxHealth = 100;
    villain->currentHealth = 24;
    EXPECT_TRUE(OpponentAi::isBadlyHurt(*villain));
    villain->currentHealth = 25;
    EXPECT_FALSE(OpponentAi::isBadlyHurt(*villain));
    villain->maxHealth = 0;
    villain->currentHealth = 0;
    EXPECT_FALSE(OpponentAi::isBadlyHurt(*villain));
}

// cell() takes its two draws as arguments, so each branch can be reached without the random queue.
// M picks the row of the tree and S the choice within it. The R rows are within melee reach and
// the O rows beyond it, and most values sit at the edge of a band so that a limit moved by one
// shows up.
TEST_F(OpponentAiTest, TheTreesCells) {
    struct Case {
        const char* what;
        State s;
        int M, S;
        A action;
        // Rows that name no power or weapon still check that these come back as 0 and empty, so an
        // action may not carry a leftover value.
        int power = 0;
        const char* weapon = "";
    };
    // The state is taken by value, so each row changes its own copy and the shared hurt, bow and
    // charging states stay as they are.
    auto with = [](State s, auto f) {
        f(s);
        return s;
    };
    const State hurt = with(melee(), [](State& s) { s.badlyHurt = true; });
    const State bow = with(melee(), [](State& s) { s.holdingBow = true; });
    // A charge outranks the unhurt rows up to M 79, but being hurt at M 59 and holding the bow
    // both come before it.
    const State charging = with(melee(), [](State& s) { s.charge = 1; });
    // The order of the tests inside a row counts as much as the limits. With the player and the
    // opponent both near an edge, shove wins over Grapple. A missing skill falls through to the
    // row's plain choice: M 69 taunts with Taunt and otherwise makes a normal attack. Within
    // reach, S cuts the plain attack at M 59 into three parts, with 32 still quick, 65 still
    // normal and 66 the first power attack.
    const Case cases[] = {
        {"R1 hurt: jump back", hurt, 59, 49, A::JumpBackward},
        {"R1 hurt: walk back", hurt, 59, 74, A::WalkBackward},
        {"R1 hurt: shove", hurt, 59, 75, A::Shove},
        {"R1 hurt with Zeal: sacrifice", with(hurt, [](State& s) { s.zeal = true; }), 10, 99, A::Sacrifice},
        {"R2 charging continues", charging, 79, 1, A::Smite},
        {"R2 not with the bow", with(charging, [](State& s) { s.holdingBow = true; }), 79, 1, A::Shot, 3},
        {"R2 not when hurt and M < 60", with(charging, [](State& s) { s.badlyHurt = true; }), 59, 1, A::JumpBackward},
        {"R3 bow close with Switch Weapon", with(bow, [](State& s) { s.switchWeapon = true; }), 1, 1, A::SwitchWeapon,
         0, "sword"},
        {"R3 bow at 200 walks back",
         with(bow,
              [](State& s) {
                  s.switchWeapon = true;
                  // The distance is raised while withinMelee stays true. The bow's choice
                  // therefore looks at the distance too: at 120 the same draws may switch weapons,
                  // at 200 they walk back.
                  s.combatDistance = 200;
              }),
         1, 49, A::WalkBackward},
        {"R3 bow jumps back", bow, 1, 50, A::JumpBackward},
        {"R3 player at the edge: shove",
         with(melee(), [](State& s) { s.playerNearEdge = s.selfNearEdge = s.grapple = true; }), 1, 1, A::Shove},
        {"R3 itself at the edge with Grapple", with(melee(), [](State& s) { s.selfNearEdge = s.grapple = true; }), 1, 1,
         A::Grapple},
        {"R3 itself at the edge without", with(melee(), [](State& s) { s.selfNearEdge = true; }), 1, 1, A::Shove},
        {"R3 quick", melee(), 59, 32, A::Attack, 1},
        {"R3 normal", melee(), 59, 65, A::Attack, 2},
        {"R3 power", melee(), 59, 66, A::Attack, 3},
        {"R4 taunt", with(melee(), [](State& s) { s.taunt = true; }), 69, 1, A::Taunt},
        {"R4 normal", melee(), 60, 1, A::Attack, 2},
        {"R5 bow Rainmaker", with(bow, [](State& s) { s.rainmaker = s.staminaForRainmaker = true; }), 89, 1, A::Shot,
         4},
        {"R5 bow tired: power shot", with(bow, [](State& s) { s.rainmaker = true; }), 89, 1, A::Shot, 3},
        {"R5 Cleave", with(melee(), [](State& s) { s.cleave = true; }), 70, 19, A::Cleave},
        {"R5 Cleave not when hurt (M 60+)", with(hurt, [](State& s) { s.cleave = true; }), 70, 19, A::Attack, 3},
        {"R5 Smite begins", with(melee(), [](State& s) { s.smite = true; }), 70, 20, A::Smite},
        {"R5 Zeal only when hurt", with(melee(), [](State& s) { s.zeal = true; }), 70, 40, A::Attack, 2},
        {"R5 Grapple", with(melee(), [](State& s) { s.grapple = true; }), 70, 60, A::Grapple},
        {"R5 quick", melee(), 70, 79, A::Attack, 1},
        {"R5 walk back", melee(), 89, 80, A::WalkBackward},
        {"R6 bow jumps back", bow, 90, 24, A::JumpBackward},
        {"R6 bow walks forward", bow, 90, 49, A::WalkForward},
        {"R6 bow switches", bow, 90, 74, A::SwitchWeapon, 0, "sword"},
        {"R6 bow rests", bow, 100, 75, A::Rest},
        {"R6 taunts always", with(melee(), [](State& s) { s.taunt = true; }), 100, 1, A::Taunt},
        {"R6 jump back", melee(), 90, 39, A::JumpBackward},
        {"R6 walk back", melee(), 90, 59, A::WalkBackward},
        {"R6 shove", melee(), 90, 79, A::Shove},
        {"R6 afresh", melee(), 90, 80, A::DecideAfresh},
        {"O1 hurt: rest", with(beyond(), [](State& s) { s.badlyHurt = true; }), 49, 49, A::Rest},
        {"O1 hurt with Taunt", with(beyond(), [](State& s) { s.badlyHurt = s.taunt = true; }), 49, 49, A::Taunt},
        {"O1 hurt: walk back", with(beyond(), [](State& s) { s.badlyHurt = true; }), 49, 79, A::WalkBackward},
        {"O1 hurt: jump back", with(beyond(), [](State& s) { s.badlyHurt = true; }), 49, 80, A::JumpBackward},
        {"O2 charging", with(beyond(), [](State& s) { s.charge = 2; }), 79, 99, A::Smite},
        {"O2 not when hurt and M < 50",
         with(beyond(),
              [](State& s) {
                  s.charge = 2;
                  // M 49 is the last value of the hurt row beyond reach, which comes before the
                  // charge. Within reach the hurt row runs on to M 59, so the two limits must not
                  // be merged.
                  s.badlyHurt = true;
              }),
         49, 99, A::JumpBackward},
        {"O3 bow quick shot", with(beyond(), [](State& s) { s.holdingBow = true; }), 59, 49, A::Shot, 1},
        {"O3 bow normal shot", with(beyond(), [](State& s) { s.holdingBow = true; }), 59, 50, A::Shot, 2},
        {"O3 walk forward", beyond(), 59, 49, A::WalkForward},
        {"O3 jump forward", beyond(), 59, 79, A::JumpForward},
        {"O3 leap attack", beyond(), 59, 80, A::LeapAttack},
        {"O4 bow normal shot", with(beyond(), [](State& s) { s.holdingBow = true; }), 60, 24, A::Shot, 2},
        {"O4 bow switches to the bow", with(beyond(), [](State& s) { s.holdingBow = s.switchWeapon = true; }), 60, 59,
         A::SwitchWeapon, 0, "bow"},
        {"O4 bow afresh", with(beyond(), [](State& s) { s.holdingBow = true; }), 60, 69, A::DecideAfresh},
        {"O4 bow push luck", with(beyond(), [](State& s) { s.holdingBow = s.pushLuck = true; }), 60, 89, A::PushLuck},
        {"O4 bow walks forward", with(beyond(), [](State& s) { s.holdingBow = true; }), 60, 90, A::WalkForward},
        {"O4 a power attack out of reach", beyond(), 60, 19, A::Attack, 3},
        {"O4 Smite begins", with(beyond(), [](State& s) { s.smite = true; }), 79, 19, A::Smite},
        {"O4 walk forward", beyond(), 79, 39, A::WalkForward},
        {"O4 afresh", beyond(), 79, 59, A::DecideAfresh},
        {"O4 leap attack", beyond(), 79, 89, A::LeapAttack},
        {"O4 walk forward", beyond(), 79, 90, A::WalkForward},
        {"O5 taunt", with(beyond(), [](State& s) { s.taunt = true; }), 80, 19, A::Taunt},
        {"O5 afresh", beyond(), 80, 19, A::DecideAfresh},
        {"O5 jump back", beyond(), 80, 29, A::JumpBackward},
        {"O5 walk back", beyond(), 80, 49, A::WalkBackward},
        {"O5 walk forward", beyond(), 80, 69, A::WalkForward},
        {"O5 jump forward", beyond(), 80, 79, A::JumpForward},
        {"O5 last: afresh", beyond(), 100, 100, A::DecideAfresh},
    };
    for (const Case& c : cases) {
        const OpponentAi::Choice got = OpponentAi::cell(c.s, c.M, c.S);
        EXPECT_EQ(got.action, c.action) << c.what;
        EXPECT_EQ(got.power, c.power) << c.what;
        EXPECT_EQ(got.weapon, c.weapon) << c.what;
    }
}

// pickItem() makes one draw for the chance and looks at slots only after that. 25 still passes and
// 26 doesn't. Its second argument says whether the fighter is hurt, and that decides whether
// healing potions may be picked.
TEST_F(OpponentAiTest, TheItemChance) {
    // No equipped item: no draw.
    EXPECT_EQ(OpponentAi::pickItem(*villain, false), 0);
    EXPECT_EQ(drawsLeft(), 0u);

    equip(*villain, "battle", SpecialItems::SMALL_HEALING_POTION);
    // One value is enough here, because a hurt fighter goes to the potion without a slot being
    // queued.
    draws({25});
    EXPECT_EQ(OpponentAi::pickItem(*villain, true), SpecialItems::SMALL_HEALING_POTION);
    draws({26});
    EXPECT_EQ(OpponentAi::pickItem(*villain, true), 0);
    // An unhurt opponent with only healing potions tries 50 times and picks none.
    draws({1});
    // The chance succeeds, so the 0 comes from the search giving up. Without a limit on the tries,
    // a list of nothing but potions would keep the search going forever.
    EXPECT_EQ(OpponentAi::pickItem(*villain, false), 0);

    equip(*villain, "battle", SpecialItems::LARGE_HEALING_POTION);
    equip(*villain, "battle", SpecialItems::HORN_OF_GUSTS);
    draws({1});
    // The large potion wins although the small one was equipped first, so a hurt fighter chooses
    // by kind and not by slot order.
    EXPECT_EQ(OpponentAi::pickItem(*villain, true), SpecialItems::LARGE_HEALING_POTION);
    draws({1, 0, 1, 2});  // the chance, then slots 0 and 1 (potions) put back, then slot 2
    EXPECT_EQ(OpponentAi::pickItem(*villain, false), SpecialItems::HORN_OF_GUSTS);
    EXPECT_EQ(drawsLeft(), 0u);
}

// decide() draws M, then S, and starts again when the choice is forbidden or is itself
// DecideAfresh. The positions 900 and 500 agree with the distance of 400, which is beyond the
// reach of 150.
TEST_F(OpponentAiTest, HandBacksDecideAfreshAndAStuckTurnRests) {
    DuelGeometry g;
    g.meleeRange = 150;
    g.combatDistance = 400;
    buff(*villain, EffectsList::SMITE_BUFF);  // recomputes first
    // The list is emptied after the buff, so the shackles' effect goes onto a clean list and
    // Smite's doesn't remain in it.
    villain->effectsArray = Value::array();
    EffectsList::processEffect(*villain, tomeOfKnowledge::getBattleItemInfo(SpecialItems::SHACKLES_OF_BURDEN));
    // Beyond reach: M 59, S 10 walks forward, which the shackles forbid; then M 60, S 19 attacks.
    drawOf(1, 100, 59);
    drawOf(1, 100, 10);
    drawOf(1, 100, 60);
    drawOf(1, 100, 19);
    const auto c = OpponentAi::decide(*villain, 900, 500, g);
    EXPECT_EQ(c.action, A::Attack);
    EXPECT_EQ(c.power, 3);
    // The refused walk counts as a decision too, so two pairs of draws give 2.
    EXPECT_EQ(c.decisions, 2);

    // Beyond reach, unskilled, M 100 and S 100 always decide afresh: after 100 the fighter rests.
    TraceCapture traces;
    // Each decision uses two draws, so 200 values of 100 feed exactly 100 decisions. Changing
    // MAX_FRESH_DECISIONS or the draws per decision means changing this count.
    for (int i = 0; i < 200; ++i) draws({100});
    const auto stuck = OpponentAi::decide(*villain, 900, 500, g);
    EXPECT_EQ(stuck.action, A::Rest);
    EXPECT_EQ(stuck.decisions, OpponentAi::MAX_FRESH_DECISIONS);
    EXPECT_TRUE(traces.any("rests"));
}

// stateOf() takes reach from the geometry and edges from the positions. The positions here are 750
// apart while the distance says 150, and withinMelee is still true.
TEST_F(OpponentAiTest, StateReadsTheRecordAndTheField) {
    villain->skillsArray = Value::array({Value(SkillNames::TAUNT), Value(SkillNames::RAINMAKER)});
    villain->equippedWeapon = "bow";
    villain->maxStamina = 100;
    villain->currentStamina = 75;
    villain->backupEquippedWeapon.reset();
    DuelGeometry g;
    // Distance and range are equal on purpose: the edge of the range still counts as within reach.
    g.combatDistance = 150;
    g.meleeRange = 150;
    const State s = OpponentAi::stateOf(*villain, 250, 1000, g, false);
    EXPECT_TRUE(s.withinMelee);
    EXPECT_TRUE(s.holdingBow);
    EXPECT_TRUE(s.taunt);
    EXPECT_TRUE(s.rainmaker);
    EXPECT_FALSE(s.smite);
    // 75 of 100 stamina is already enough for Rainmaker.
    EXPECT_TRUE(s.staminaForRainmaker);
    // 250 is the last place near the left wall, and 1330 below is the first near the right one.
    EXPECT_TRUE(s.selfNearEdge);
    EXPECT_FALSE(s.playerNearEdge);
    // With no backup weapon on the record, the state carries the word "backup" and not an empty
    // name.
    EXPECT_EQ(s.backupWeapon, "backup");
    EXPECT_TRUE(OpponentAi::stateOf(*villain, 600, 1330, g, false).playerNearEdge);
}

}  // namespace
}  // namespace gld
