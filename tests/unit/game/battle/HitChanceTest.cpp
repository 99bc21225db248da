// The hit chance the buttons show and the attack rolls against.
#include "BattleTestSupport.h"
#include "game/battle/HitChance.h"

namespace gld {
namespace {

using testing::BattleTest;
using HitChanceTest = BattleTest;

// The expected chances follow one order: a base of 80, 60, 40 or 0 for powers 1 to 4, plus 2 for
// each point of wits lead within 40 either way, plus or minus 10 for luck, then the limits. More
// than three hits in a row replace the result with 100, and rage halves whatever stands last. For
// example, a quick attack with a lead of 1 gives 82, and 41 when enraged.
TEST_F(HitChanceTest, BaseWitsLuckCapsLustAndRage) {
    struct Case {
        const char* what;
        int power, attackerWits, targetWits;
        bool attackerLucky, targetLucky, enraged;
        int hitsInARow;
        int chance;
    };
    const Case cases[] = {
        {"normal, equal wits", 2, 5, 5, false, false, false, 0, 60},
        {"quick, lead of 20 is capped at 87", 1, 25, 5, false, false, false, 0, 87},
        {"power, wits term limited to +40", 3, 50, 5, false, false, false, 0, 80},
        {"power, wits term limited to -40, raised to 10", 3, 5, 50, false, false, false, 0, 10},
        {"smite has base 0: equal wits gives the floor", 4, 5, 5, false, false, false, 0, 10},
        {"smite with a lead of 10", 4, 15, 5, false, false, false, 0, 20},
        {"smite with a lead of 5 and lucky", 4, 10, 5, true, false, false, 0, 20},
        {"lucky target", 2, 5, 5, false, true, false, 0, 50},
        {"both lucky", 2, 5, 5, true, true, false, 0, 60},
        {"battle lust", 3, 5, 30, false, false, false, 4, 100},
        {"battle lust, enraged: halved after", 3, 5, 5, false, false, true, 4, 50},
        {"enraged floor halves to 5", 3, 5, 50, false, false, true, 0, 5},
        {"enraged rounds up", 2, 5, 5, false, true, true, 0, 25},
        {"enraged odd", 1, 6, 5, false, false, true, 0, 41},
        {"three in a row is no lust", 2, 5, 5, false, false, false, 3, 60},
    };
    for (const Case& c : cases) {
        // All rows share the same two fighters, and the expected values hold only if a buff from
        // one row is gone by the next: a hero still lucky would turn the lucky target's 50 into
        // 60.
        setStats(*hero, 5, 5, 5, c.attackerWits);
        setStats(*villain, 5, 5, 5, c.targetWits);
        if (c.attackerLucky) buff(*hero, EffectsList::LUCKY_BUFF);
        if (c.targetLucky) buff(*villain, EffectsList::LUCKY_BUFF);
        if (c.enraged) buff(*hero, EffectsList::ENRAGE_BUFF);
        // Set in each row, zero included, so that a streak of 4 does not carry over.
        hero->hitsInARow = c.hitsInARow;
        EXPECT_EQ(HitChance::getAttackChance(*hero, *villain, c.power), c.chance) << c.what;
    }
}

TEST_F(HitChanceTest, UnblockableIsNotCapped) {
    setStats(*hero, 5, 5, 5, 25);
    // 80 plus the full wits term of 40 stays at 120 here, above 100, while the same attack without
    // the flag is held to 87.
    EXPECT_EQ(HitChance::getAttackChance(*hero, *villain, 1, true), 120);
    EXPECT_EQ(HitChance::getAttackChance(*hero, *villain, 1, false), 87);
}

}  // namespace
}  // namespace gld
