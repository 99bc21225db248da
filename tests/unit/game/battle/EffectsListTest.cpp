// The fighter's live effects: rows added, extended, counted down and cleared; damaged lists.
#include "BattleTestSupport.h"
#include "game/tomes/BattleItemNumbers.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

using testing::BattleTest;
using EffectsListTest = BattleTest;
using S = SpecialItems;

Value item(int n) { return tomeOfKnowledge::getBattleItemInfo(n); }

TEST_F(EffectsListTest, RowsAreAddedExtendedAndRemovedAtZero) {
    EffectsList::processEffect(*villain, item(S::SHACKLES_OF_BURDEN));
    EXPECT_EQ(toJson(villain->effectsArray), R"([[106,"cannot_move",3,1,"Shackles of Burden",false,true]])");
    EffectsList::processEffect(*villain, item(S::SHACKLES_OF_BURDEN));
    EXPECT_EQ(EffectsList::getEffectDuration(*villain, Effects::CANNOT_MOVE), 6);
    EXPECT_EQ(villain->effectsArray.length(), 1u);

    // A row of the same item whose turns reach 0 or fewer goes.
    Value spent = item(S::SHACKLES_OF_BURDEN);
    spent.set("effectDuration", -6);
    EffectsList::processEffect(*villain, spent);
    EXPECT_EQ(villain->effectsArray.length(), 0u);

    // Buffs and items with the same number are different items.
    buff(*hero, EffectsList::SMITE_BUFF);
    EffectsList::processEffect(*hero, item(2));
    EXPECT_EQ(hero->effectsArray.length(), 2u);
    EffectsList::clearEffect(*hero, EffectsList::SMITE_BUFF, "buff");
    EXPECT_EQ(toJson(hero->effectsArray.at(0).at(4)), R"("Medium Healing Potion")");
    EffectsList::clearEffect(*hero, 14, "battle");  // no such item: nothing cleared
    EXPECT_EQ(hero->effectsArray.length(), 1u);
}

TEST_F(EffectsListTest, CountDownTakesOneTurnFromEveryRowOnce) {
    buff(*hero, EffectsList::LUCKY_BUFF);                      // 2
    EffectsList::processEffect(*hero, item(S::FOCUS_POTION));  // 4
    buff(*hero, EffectsList::SMITE_BUFF);                      // 2
    EffectsList::processEffect(*hero, item(S::LUCK_POTION));   // 0: lives until the turn's end
    EffectsList::doEffectsCountDown(*hero);
    EXPECT_EQ(toJson(hero->effectsArray),
              R"([[5,"lucky",1,1,"Lucky",false,true],[5,"critChance",3,20,"Focus Potion",false,false],)"
              R"([2,"charge_up",1,1,"Smite",false,true]])");
    // Two rows expiring in one pass both go, and the row between them still counts down.
    EffectsList::doEffectsCountDown(*hero);
    EXPECT_EQ(toJson(hero->effectsArray), R"([[5,"critChance",2,20,"Focus Potion",false,false]])");
}

TEST_F(EffectsListTest, TheLuckPotionCountsTwiceAndTheFocusPotionLastsItsTurns) {
    hero->luck = 0;
    EffectsList::processEffect(*hero, item(S::LUCK_POTION));
    hero->getCurrentStats(false);  // the user's own recomputation after the row
    EXPECT_EQ(hero->luck, 10);
    EffectsList::doEffectsCountDown(*hero);
    hero->getCurrentStats(false);
    EXPECT_EQ(hero->luck, 10);

    const int crit = hero->critChance;
    EffectsList::processEffect(*hero, item(S::FOCUS_POTION));
    EXPECT_EQ(hero->critChance, std::min(50, crit + 20));
}

TEST_F(EffectsListTest, DamagedListsAndRowsNeverStopTheDuel) {
    TraceCapture traces;
    hero->effectsArray = Value("broken");
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::LUCKY), 0);
    buff(*hero, EffectsList::LUCKY_BUFF);
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::LUCKY), 2);
    EXPECT_TRUE(traces.any("started afresh"));

    hero->effectsArray = Value::array({Value(7), Value::array({Value(5), Value("lucky"), Value("many")}),
                                       Value::array({Value(3), Value("enraged"), Value(2)})});
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::LUCKY), 0);
    EffectsList::doEffectsCountDown(*hero);
    EXPECT_EQ(toJson(hero->effectsArray), R"([[3,"enraged",1]])");
    EXPECT_TRUE(traces.any("damaged row"));
    EXPECT_TRUE(traces.any("no turns left"));
}

}  // namespace
}  // namespace gld
