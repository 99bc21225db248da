// The fighter's steps on its duel's clocks: the push-apart, a walk's length, a jump's landing
// while it flies, the stall guard, the Smite charge held through its turns, and the won final's
// wait. Each runs in a headless duel before its opening (the caption takes 120 frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "game/battle/DuelTurnLoop.h"
#include "game/battle/HeadlessDuel.h"
#include "game/battle/Zuvuze.h"
#include "unit/game/battle/BattleTestSupport.h"

namespace gld::testing {
namespace {

// Starts a real headless duel for each test and moves it on by hand. Actions go through within(),
// and step() then runs whole frames of about 16.7 ms, after which the tests look at the fighters
// or search the duel's log. The fighters are held by plain pointers into the duel, so they last
// only as long as d keeps it, and a new SetUp() replaces all three together.
class ZuvuzeTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        HeadlessDuel::Policy p;
        d = HeadlessDuel::start(hero, villain, 1, p);
        // A missing fighter has to stop the test here, because the two pointers below are used
        // without another check.
        ASSERT_TRUE(d->heroCharacter && d->villainCharacter);
        me = d->heroCharacter.get();
        him = d->villainCharacter.get();
    }
    // Looks for part of a line, so a short text also matches longer entries: "endTurn" finds
    // "endTurn 250" as well.
    bool logged(const std::string& s) const {
        const auto& log = d->report().log;
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(s) != std::string::npos; });
    }
    std::string firstWith(const std::string& s) const {
        for (const auto& l : d->report().log)
            if (l.find(s) != std::string::npos) return l;
        return {};
    }
    std::shared_ptr<HeadlessDuel> d;
    Zuvuze* me = nullptr;
    Zuvuze* him = nullptr;
};

TEST_F(ZuvuzeTest, PushApartMovesBothToHalfTheRangeIn30Ticks) {
    d->duel()->meleeRange = 150;
    me->setX(600);
    him->setX(660);
    d->within([&] { me->pushApart(); });
    EXPECT_TRUE(me->pendingStep()) << "the turn completes 250 ms after the push";
    // The move takes 30 ticks at two ticks a frame, which is 15 frames. After 14 it is under way,
    // and by 17 both have arrived.
    d->step(14);
    EXPECT_LT(me->x(), 600);
    d->step(3);
    // Each ends 75, half the range, from the other's old place: 660 - 75 and 600 + 75.
    EXPECT_DOUBLE_EQ(me->x(), 585);
    EXPECT_DOUBLE_EQ(him->x(), 675);
}

// The 67 ticks last 33.5 frames, so the walk is still short of 450 after 33 frames and done after
// 35. The stamina is there as soon as the walk starts, before any frame is run.
TEST_F(ZuvuzeTest, AWalkOf150UnitsTakes67TicksAndGainsStamina) {
    me->characterObject()->agility = 10;
    me->characterObject()->currentStamina = 0;
    me->setX(300);
    him->setX(1000);
    d->within([&] { me->walk(true); });
    EXPECT_TRUE(logged("walk forward 450 in 67"));
    EXPECT_EQ(me->characterObject()->currentStamina, 1);
    d->step(33);
    EXPECT_LT(me->x(), 450);
    d->step(2);
    EXPECT_DOUBLE_EQ(me->x(), 450);
    // The end of the turn is logged only after the walk has arrived, so it needs these further
    // frames.
    d->step(20);
    EXPECT_TRUE(logged("endTurn 250"));
}

// The landing step and the flight run on separate clocks. A flight of 1.0 s lands at 60 % of its
// time, 600 ms, which falls between frame 35 and frame 37, while the body comes down to y 600 only
// at the end.
TEST_F(ZuvuzeTest, AJumpOfOneSecondLandsAt600MsWhileItStillFlies) {
    me->characterObject()->agility = 44;  // h = 500: a height draw of 500 flies 1.0 s
    me->setX(300);
    him->setX(1200);
    d->within([&] {
        // The range must match the one the jump asks for, from half of h up to h. The top value
        // 500 gives exactly one second, at 500 units of height a second.
        Random::rules().queueDraw(250, 500, 500);
        me->jump(false, false);
    });
    ASSERT_TRUE(logged("flight 1.000000"));
    d->step(35);  // 583 ms
    EXPECT_FALSE(logged("view sound jumpLand"));
    d->step(2);  // 617 ms
    EXPECT_TRUE(logged("view sound jumpLand"));
    // The flag drops at the landing step and not when the flight ends, so code that needs the
    // fighter on the ground can't rely on it alone.
    EXPECT_FALSE(me->jumping);
    EXPECT_NE(me->y(), 600) << "the flight goes on after the landing step";
    // 67 frames in all are 1,117 ms, past the full second of flight.
    d->step(30);
    EXPECT_DOUBLE_EQ(me->y(), 600);
}

// The guard counts frames of the opponent's own turn. 350 calls pass without a rest, the 351st
// forces one, and the counter goes back to 0 so that the next turn starts afresh.
TEST_F(ZuvuzeTest, TheStallGuardRestsAfter350FramesOfOneTurnOnly) {
    him->isMyTurn = true;
    // doMainEnterFrame() is called directly, so the count moves without the duel's clocks and
    // nothing else can end the turn in between.
    d->within([&] {
        for (int i = 0; i < 350; ++i) him->doMainEnterFrame();
    });
    EXPECT_FALSE(logged("stall guard"));
    d->within([&] { him->doMainEnterFrame(); });
    EXPECT_TRUE(logged("stall guard: rest"));
    EXPECT_EQ(him->forceMoveCounter, 0);
    // The player's fighter has no such guard.
    me->isMyTurn = true;
    d->within([&] {
        for (int i = 0; i < 400; ++i) me->doMainEnterFrame();
    });
    EXPECT_EQ(me->forceMoveCounter, 0);
}

// doNotAnimate marks a turn that charges. While it is set, endTurnComplete() only counts the
// charge down from 2 to 1 and leaves the pose. Once it is cleared, the turn's end drops the charge
// and puts the fighter back to Standing.
TEST_F(ZuvuzeTest, ASmiteChargeHoldsItsPoseThroughTheTurnsEnd) {
    d->within([&] { me->doChargeUp(); });
    EXPECT_EQ(me->currentPose.name, "ChargeUp1");
    EXPECT_TRUE(me->doNotAnimate);
    EXPECT_EQ(me->getEffectDuration("charge_up"), 2);
    d->within([&] { me->endTurnComplete(); });
    EXPECT_EQ(me->getEffectDuration("charge_up"), 1) << "kept through the end of a charging turn";
    EXPECT_EQ(me->currentPose.name, "ChargeUp1");
    d->within([&] {
        me->doNotAnimate = false;
        me->endTurnComplete();
    });
    EXPECT_EQ(me->getEffectDuration("charge_up"), 0) << "any other turn's end clears the charge";
    EXPECT_EQ(me->currentPose.name, "Standing");
}

// A fighter has one slot for its next step, so the second endTurn() replaces the first.
// takeDamage() waits on a delay of its own and isn't lost when that slot is overwritten.
TEST_F(ZuvuzeTest, OnePendingStepAtATimeWhileOwnDelaysRunBeside) {
    d->within([&] {
        me->endTurn(250);
        me->endTurn(1000);
        me->takeDamage(5, true, 2, "");
    });
    d->step(25);  // 417 ms: the damage landed, the first end was replaced
    EXPECT_TRUE(logged("damage Percival 5"));
    EXPECT_TRUE(me->pendingStep());
    // 25 + 41 frames are 1,100 ms. The push-apart came at 1,000 ms and put the completion in the
    // slot for 250 ms later.
    d->step(41);  // 1,100 ms: pushed apart at 1,000, the completion waits
    EXPECT_TRUE(me->pendingStep()) << "the push-apart hands on to the turn's completion";
    // 76 frames are 1,267 ms, just past the completion due at 1,250 ms.
    d->step(10);
    EXPECT_FALSE(me->pendingStep());
}

// A final that is won isn't closed at once. The winner is settled when the two seconds are over,
// from whether the player is alive then, so a death during the wait turns the result.
TEST_F(ZuvuzeTest, AWonFinalWaitsTwoSecondsAndADeadPlayerLosesIt) {
    d->duel()->heroRecord()->tournamentBossFight = true;
    d->step(10);
    d->within([&] { him->fightOver(); });
    // With the 10 frames before, this is frame 122, past the 120 of the opening. Since fightOver()
    // it is only 1,867 ms, so the duel must still be open.
    d->step(112);  // past the opening, which revives nobody's duel: it is over
    EXPECT_FALSE(d->finished());
    me->characterObject()->isAlive = false;
    // 122 frames after fightOver() are 2,033 ms, just past the wait.
    d->step(10);
    ASSERT_TRUE(d->finished());
    EXPECT_EQ(d->report().winner, "opponent");
}

}  // namespace
}  // namespace gld::testing

namespace gld::testing {
namespace {

// Actions on the fighters' positions, records and turn ends, each from fresh fighters and looked
// at before the turn they end hands over.
TEST_F(ZuvuzeTest, ActionsMoveAndCostWhatTheyShould) {
    struct Case {
        const char* what;
        std::function<void(Zuvuze& me, Zuvuze& him)> setUp;
        std::function<void(Zuvuze& me, Zuvuze& him)> act;
        int frames;
        std::function<void(Zuvuze& me, Zuvuze& him, const std::vector<std::string>& log)> check;
    };
    // Counts matching log lines and doesn't just look for one, because a turn that ended twice
    // would also contain the text.
    auto count = [](const std::vector<std::string>& log, const std::string& s) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    const Case cases[] = {
        {"a grapple swaps places and costs 6 stamina",
         [](Zuvuze& me, Zuvuze& him) {
             me.setX(500);
             him.setX(640);
             me.characterObject()->currentStamina = 50;
         },
         [](Zuvuze& me, Zuvuze&) { me.doGrapple(true); }, 31,
         [](Zuvuze& me, Zuvuze& him, const std::vector<std::string>&) {
             // Both places are checked, since a grapple moves the two fighters: 500 and 640 change
             // hands. The cost is 6, from 50 to 44.
             EXPECT_DOUBLE_EQ(me.x(), 640);
             EXPECT_DOUBLE_EQ(him.x(), 500);
             EXPECT_EQ(me.characterObject()->currentStamina, 44);
         }},
        {"a shove of strength 20 pushes back 200 units",
         [](Zuvuze& me, Zuvuze& him) {
             me.characterObject()->strength = 20;
             me.setX(600);
             // The shove adds 200 to this place, so the expected end is 900.
             him.setX(700);
             him.setScaleX(-1);  // facing the shover, so backwards is to the right
         },
         [](Zuvuze& me, Zuvuze&) { me.doShove(); }, 25,
         [](Zuvuze&, Zuvuze& him, const std::vector<std::string>&) { EXPECT_DOUBLE_EQ(him.x(), 900); }},
        {"the teleport ends its user's turn once, after the fade-in", [](Zuvuze&, Zuvuze&) {},
         [](Zuvuze& me, Zuvuze&) { me.addEffect(101, "battle"); }, 80,
         [count](Zuvuze& me, Zuvuze&, const std::vector<std::string>& log) {
             EXPECT_EQ(count(log, "endTurn 250"), 1);
             EXPECT_DOUBLE_EQ(me.alpha(), 1);
         }},
        {"a backfiring fart costs a quarter of the health, armour notwithstanding",
         [](Zuvuze& me, Zuvuze&) {
             // The stats are worked out before the health is filled, so that maxHealth is current
             // when it is copied.
             me.characterObject()->getCurrentStats(false);
             me.characterObject()->currentHealth = me.characterObject()->maxHealth;
             // 50 is the last draw that backfires here. The killing row below uses 51 with the
             // same action.
             Random::rules().queueDraw(1, 100, 50);
         },
         [](Zuvuze& me, Zuvuze&) { me.doDireFart(); }, 25,
         [count](Zuvuze& me, Zuvuze&, const std::vector<std::string>& log) {
             const int max = me.characterObject()->maxHealth;
             // The quarter is cut to a whole number before it is taken off, so the check divides
             // the same way: a maximum of 103 would lose 25.
             EXPECT_EQ(me.characterObject()->currentHealth, max - max / 4);
             EXPECT_EQ(count(log, "endTurn 1000"), 1);
         }},
        {"a fart that kills ends the fight with no turn end",
         [](Zuvuze&, Zuvuze&) { Random::rules().queueDraw(1, 100, 51); }, [](Zuvuze& me, Zuvuze&) { me.doDireFart(); },
         5,
         [count](Zuvuze&, Zuvuze& him, const std::vector<std::string>& log) {
             EXPECT_TRUE(him.fartKilled);
             // Matching the bare word covers every delay, so no kind of turn end may appear once
             // the fight is decided.
             EXPECT_EQ(count(log, "endTurn"), 0);
             EXPECT_EQ(count(log, "result player by fart"), 1);
         }},
    };
    for (const Case& c : cases) {
        // Starts a new duel on top of the one made before the test began. Health, places, log and
        // clocks from the last row go with the old duel, and me and him are set anew before they
        // are used.
        SetUp();
        d->within([&] { c.setUp(*me, *him); });
        d->within([&] { c.act(*me, *him); });
        d->step(c.frames);
        c.check(*me, *him, d->report().log);
        // The checks inside the rows don't name their case, so it is added here. The test stops at
        // that point, because HasFailure() stays true and would blame every later row as well.
        if (HasFailure()) {
            ADD_FAILURE() << c.what;
            return;
        }
    }
}

}  // namespace
}  // namespace gld::testing
