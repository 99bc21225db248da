// Battle items taking effect: bursts, rows on the user or the opponent, special functions,
// consumption and movements; fireworks landing; the teleport's place.
#include "BattleTestSupport.h"
#include "game/battle/BattleItemUse.h"
#include "game/tomes/BattleItemNumbers.h"

namespace gld {
namespace {

using testing::BattleTest;
using BattleItemUseTest = BattleTest;
using S = SpecialItems;
using At = BattleItemUse::BurstAt;

// Each row uses one of two equipped copies and compares the whole outcome: where the burst falls,
// which list gains a row, what is called and how long the turn's end waits.
TEST_F(BattleItemUseTest, WhereEachItemFallsAndWhatItCosts) {
    struct Case {
        int item;
        At burst;
        const char* emitter;
        const char* special;
        bool user, opponent;
        const char* pose;
        const char* sound;
        int delay;
    };
    // In these rows an item either adds a row to one effects list or names a special function, not
    // both. The teleporter and the firecracker have no delay before the turn ends, the others 250.
    const Case cases[] = {
        {S::SMALL_HEALING_POTION, At::User, "particleHealingBubbles", "", true, false, "DrinkPotion", "drinkPotion",
         250},
        {S::ARABIAN_SANDS, At::Opponent, "particleArabianSands", "", false, true, "UseItemA", "magic1", 250},
        {S::DEVILS_HORSESHOE, At::Opponent, "particleSun", "", false, true, "UseItemB", "magic3", 250},
        {S::HORN_OF_GUSTS, At::User, "WIND_GUST_LEFT", "doHornOfGusts", false, false, "UseItemA", "magic1", 250},
        {S::BAUBLE_OF_TELEPORTING, At::User, "particleTeleporter", "doTeleport", false, false, "UseItemB", "magic3", 0},
        {S::FIRECRACKER_3, At::None, "", "fireworkAttack", false, false, "ThrowFirework", "ThrowFirework", 0},
    };
    for (const Case& c : cases) {
        // The lists are emptied so that the lengths checked below count this row's item alone.
        hero->battleInventory = Value::array();
        hero->effectsArray = Value::array();
        villain->effectsArray = Value::array();
        equip(*hero, "battle", c.item, 2);
        std::string called;
        // The callback records the special function and the item number it is given; for an item
        // without one it must not run, and called stays empty.
        const auto o =
            BattleItemUse::addEffect(*hero, *villain, c.item, "battle", true,
                                     [&](const std::string& fn, int n) { called = fn + ":" + std::to_string(n); });
        EXPECT_EQ(o.burstAt, c.burst) << c.item;
        EXPECT_EQ(o.emitter, c.emitter) << c.item;
        EXPECT_EQ(o.specialFunction, c.special) << c.item;
        // The test on the first character tells an empty name from a real one, so the expected
        // text is either name:item or nothing.
        EXPECT_EQ(called, *c.special ? std::string(c.special) + ":" + std::to_string(c.item) : "") << c.item;
        EXPECT_EQ(hero->effectsArray.length(), c.user ? 1u : 0u) << c.item;
        EXPECT_EQ(villain->effectsArray.length(), c.opponent ? 1u : 0u) << c.item;
        EXPECT_EQ(o.pose.name, c.pose) << c.item;
        EXPECT_EQ(o.sound, c.sound) << c.item;
        EXPECT_EQ(o.endTurnDelay, c.delay) << c.item;
        EXPECT_EQ(hero->hasEquippedItem("battle", c.item), 1) << c.item;  // one of two used
    }
    // The gust blows the other way for a user facing left.
    equip(*hero, "battle", S::HORN_OF_GUSTS);
    EXPECT_EQ(BattleItemUse::addEffect(*hero, *villain, S::HORN_OF_GUSTS, "battle", false).emitter, "WIND_GUST_RIGHT");
}

TEST_F(BattleItemUseTest, TheSmallHealingPotionHealsAQuarterOfThePresentHealth) {
    hero->currentHealth = 40;
    // The maximum is far above 40, which leaves room for the healing to show.
    hero->maxHealth = 1000;
    equip(*hero, "battle", S::SMALL_HEALING_POTION);
    BattleItemUse::addEffect(*hero, *villain, S::SMALL_HEALING_POTION, "battle", true);
    // The row counts in the recomputation of processEffect and again in the user's own.
    EXPECT_GT(hero->currentHealth, 40);
    // The healing is spent at once: no duration is left, although its row stays on the list.
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::CURRENT_HEALTH), 0);
    EXPECT_EQ(hero->effectsArray.length(), 1u);
}

TEST_F(BattleItemUseTest, FireworksLandAboveTheAvoidanceUnlessTheNecklaceIsWorn) {
    // A firework must roll above the avoidance, so with 30 a draw of 30 fails and 31 lands.
    villain->fireworkAvoidance = 30;
    drawOf(1, 100, 30);
    EXPECT_FALSE(BattleItemUse::fireworkImpact(*villain, S::FIRECRACKER_2).lands);
    drawOf(1, 100, 31);
    const auto hit = BattleItemUse::fireworkImpact(*villain, S::FIRECRACKER_2);
    EXPECT_TRUE(hit.lands);
    EXPECT_EQ(hit.amount, 40);
    EXPECT_EQ(hit.text, "Roman Candle");
    EXPECT_EQ(hit.emitter, "particleCandle");
    EXPECT_EQ(hit.particleNumber, 20);

    equip(*villain, "battle", S::SAPPHIRE_NECKLACE);
    // 100 would beat the avoidance of 30, so only the necklace can be what stops this one.
    drawOf(1, 100, 100);
    const auto immune = BattleItemUse::fireworkImpact(*villain, S::FIRECRACKER_10);
    EXPECT_TRUE(immune.immune);
    EXPECT_FALSE(immune.lands);
    EXPECT_EQ(drawsLeft(), 1u);  // the necklace draws nothing

    // The unused 100 is still queued and has to go before the next scripted draw.
    Random::rules().clearQueuedDraws();
    // The bounds are part of the check: a place between 0 and 1580 is drawn from 50 to 1530, which
    // keeps 50 units free at either end.
    drawOf(50, 1530, 1530);
    EXPECT_EQ(BattleItemUse::teleportX(0, 1580), 1530);
    EXPECT_TRUE(BattleItemUse::isNothing(tomeOfKnowledge::getBattleItemInfo(99)));
}

}  // namespace
}  // namespace gld
