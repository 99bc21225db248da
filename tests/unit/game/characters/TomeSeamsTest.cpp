// The catalogue and the clock working on real records: the legends filled by getZuvuze, the
// clock's hours charged to the knight, and the player's fields the catalogue reads.
#include <algorithm>
#include <cmath>

#include "CharacterTestSupport.h"
#include "game/tomes/Entourage.h"

namespace gld {
namespace {

using testing::CharacterTest;

class Legends : public CharacterTest {};

TEST_F(Legends, GetZuvuzeFillsTheRecordItIsGiven) {
    struct Case {
        int k;
        int level, strength, vitality, agility, wits;
        int helmetMax;  // the unique helmet counts as a helmet of level k + 2
    };
    // The first row traced: level 6 and vitality 4 give a maxHealth of 10 + 30 + 80 = 120, helmet
    // and breastplate are both 11, and agility 5 puts each weapon at 3.
    const Case cases[] = {
        {1, 6, 4, 4, 5, 8, 51},
        {14, 45, 36, 47, 94, 71, 270},
        {15, 48, 74, 74, 74, 74, 287},
    };
    for (const Case& c : cases) {
        const auto player = newKnight();
        // None of the expected levels is 20, so a legend that merely copied the knight's level
        // would fail.
        player->characterLevel = 20;
        const auto opponent = newOpponent();
        const auto legend = tomeOfZuvuzes::getZuvuze(c.k, opponent);
        // The opponent passed in is filled in place and handed back, so the caller's handle and
        // the returned one refer to the same record.
        EXPECT_EQ(legend, opponent) << "the same record comes back";
        EXPECT_TRUE(legend->zuvuzeOfLegend);
        EXPECT_EQ(legend->characterName, tomeOfZuvuzes::legendTexts(c.k).characterName);
        EXPECT_EQ(legend->characterLevel, c.level);
        EXPECT_EQ(legend->strength, c.strength) << c.k;
        EXPECT_EQ(legend->vitality, c.vitality) << c.k;
        EXPECT_EQ(legend->agility, c.agility) << c.k;
        EXPECT_EQ(legend->wits, c.wits) << c.k;
        EXPECT_EQ(legend->baseStrength, c.strength) << c.k;
        EXPECT_EQ(legend->helmet, c.k + 10);
        EXPECT_EQ(legend->breastplate, c.k + 10);
        EXPECT_EQ(legend->helmetMaxArmour, c.helmetMax) << c.k;
        EXPECT_EQ(legend->equippedWeapon.value_or(""), "sword");
        EXPECT_EQ(legend->currentArmour, legend->maxArmour);
        EXPECT_EQ(legend->currentHealth, legend->maxHealth);
        EXPECT_EQ(legend->maxHealth, 10 + 5 * c.level + 20 * c.vitality);

        // His kit: every weapon at the top of his range, the other pieces at his strength's best,
        // and full stacks of battle items.
        const int high = std::min(std::max(static_cast<int>(std::ceil(legend->agility * 0.2)), 1) + 2, 10);
        EXPECT_EQ(legend->sword, high) << c.k;
        EXPECT_EQ(legend->axe, high);
        EXPECT_EQ(legend->boot, legend->cape);
        EXPECT_GT(legend->boot, 0);
        bool anyItem = false;
        for (std::size_t i = 0; i < legend->battleInventory.length(); ++i) {
            const Value item = legend->battleInventory.at(i);
            // Entries that hold no item are passed over. The flag below keeps the test from
            // succeeding on a bag without a single item, where the stack check would never run.
            if (!item.isObject()) continue;
            anyItem = true;
            // The remainder is zero for whole multiples of maxQty, so one entry may hold several
            // full stacks.
            EXPECT_EQ(item.get("currentQty").toInt() % item.get("maxQty").toInt(), 0) << "full stacks";
        }
        EXPECT_TRUE(anyItem);
        EXPECT_EQ(legend->horseObject != nullptr, true) << "he keeps the horse he was made with";
    }
}

TEST_F(Legends, TheZuvuzeOfTheSelfIsThePlayerUnscaled) {
    const auto player = newKnight();
    player->characterLevel = 30;
    player->baseStrength = 20;
    player->baseVitality = 15;
    player->baseAgility = 10;
    player->baseWits = 5;
    player->helmet = 7;
    player->breastplate = 9;
    player->sword = 6;
    player->hair = 33;
    player->nickname = "The Bold";
    // The stats and pieces above are written straight into the fields, so this call comes after
    // them and before the copy is made. The derived figures helmetMaxArmour and maxHealth are then
    // compared with the player's own.
    player->getCurrentStats(true);

    // Number 16 comes after the last legend in the table above and follows another rule: k + 10
    // would give helmet 26, but the player's 7 is expected.
    const auto self = tomeOfZuvuzes::getZuvuze(16, newOpponent());
    EXPECT_EQ(self->characterLevel, 30);
    EXPECT_EQ(self->strength, 20);
    EXPECT_EQ(self->vitality, 15);
    EXPECT_EQ(self->agility, 10);
    EXPECT_EQ(self->wits, 5);
    EXPECT_EQ(self->helmet, 7);  // his own pieces, not a legend's
    EXPECT_EQ(self->breastplate, 9);
    EXPECT_EQ(self->helmetMaxArmour, player->helmetMaxArmour);
    EXPECT_EQ(self->sword, 6);
    EXPECT_EQ(self->hair, 33);
    EXPECT_EQ(self->greetingsText.value_or(""), "Pretender. Usurper.\n\nI am The Bold.");
    EXPECT_EQ(self->maxHealth, player->maxHealth);
}

class Clock : public CharacterTest {};

TEST_F(Clock, HoursSpentAreChargedToTheKnight) {
    struct Case {
        int hour, weekday, hours;
        int hourAfter, weekdayAfter, days;
        double hunger, fatigue;
        bool newDay;
    };
    // Each hour costs 0.075 hunger and 0.5 fatigue. In the third row 20 + 12 passes 23, so the
    // clock stops at 7 on the next day, yet all twelve hours are charged: 12 × 0.075 = 0.9 and 12
    // × 0.5 = 6. Weekdays run from 1 to 7 and wrap, as the second row shows.
    const Case cases[] = {
        {10, 2, 3, 13, 2, 1, 10 - 0.225, 8.5, false},
        {23, 7, 1, 7, 1, 2, 10 - 0.075, 9.5, true},  // past 23 o'clock: seven, the next weekday
        {20, 3, 12, 7, 4, 2, 10 - 0.9, 4, true},     // the hours past midnight are dropped
        {10, 2, 0, 10, 2, 1, 10, 10, false},         // no time, no change
    };
    for (const Case& c : cases) {
        const auto k = newKnight();
        // The clock's hour and weekday are static and keep what the last case left, so each case
        // writes them again, both in the clock and in the new knight.
        tomeOfTime::currentHour = c.hour;
        tomeOfTime::currentDay = c.weekday;
        k->currentHour = c.hour;
        k->currentDay = c.weekday;
        // The daily marks start out set, so a cleared one can only come from the change of day,
        // and the rows that stay within a day show that they are otherwise kept.
        k->gourdflingPlayedToday = k->fatKidStoleSomethingToday = k->bakerMadeBreakfast = k->scientistMadePotion = true;
        k->nobleDeedsArray = Value::array({Value::array({Value(1), Value(true), Value("gold")})});

        tomeOfTime::addHours(c.hours);
        EXPECT_EQ(tomeOfTime::currentHour, c.hourAfter) << c.hour << "+" << c.hours;
        EXPECT_EQ(k->currentHour, c.hourAfter) << c.hour << "+" << c.hours;
        EXPECT_EQ(k->currentDay, c.weekdayAfter) << c.hour << "+" << c.hours;
        // The knight is new in each round, so his count of hours holds this one call alone, not a
        // running total.
        EXPECT_EQ(k->hoursPassed, c.hours);
        EXPECT_EQ(k->totalDays, c.days);
        // Hunger and fatigue are fractional sums, so a tiny tolerance takes the place of exact
        // equality.
        EXPECT_NEAR(k->currentHunger, c.hunger, 1e-12);
        EXPECT_NEAR(k->currentFatigue, c.fatigue, 1e-12);
        EXPECT_EQ(k->gourdflingPlayedToday, !c.newDay);
        EXPECT_EQ(k->fatKidStoleSomethingToday, !c.newDay);
        EXPECT_EQ(k->bakerMadeBreakfast, !c.newDay);
        EXPECT_EQ(k->scientistMadePotion, !c.newDay);
        EXPECT_EQ(k->nobleDeedsArray.length(), c.newDay ? 0u : 1u);
    }
}

TEST_F(Clock, TheWizardKeepsHisMasterFedButTiresHimTwiceAsFast) {
    const auto k = newKnight();
    k->maxEntourageEquippedSlots = 2;
    // Index 1 is the second entourage place, which lies within the two equipped slots set above.
    k->entourageInventory.setAt(1, tomeOfKnowledge::getEntourageItemInfo(Entourage::WIZARD, 1));
    tomeOfTime::currentHour = 8;
    tomeOfTime::addHours(3);
    EXPECT_EQ(k->currentHunger, 10);
    // Three hours at the usual 0.5 would leave 8.5; at double the rate they cost 3 and leave 7.
    EXPECT_EQ(k->currentFatigue, 7);
}

TEST_F(Clock, TheCatalogueReadsThePlayersFieldsWhileThereIsAKnight) {
    ASSERT_TRUE(Knights::installed());
    // The seam is installed before there is a knight, so a reader must be ready for an empty
    // player. Once newKnight has run, currentPlayer finds him.
    EXPECT_FALSE(Knights::currentPlayer());
    const auto k = newKnight();
    k->lance = 4;
    const auto player = Knights::currentPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->readField("lance").value_or(Value()).toInt(), 4);
    // The description is put together from the player's lance at the time of the call, so the
    // level 4 set above decides the damage it quotes.
    EXPECT_EQ(tomeOfKnowledge::getJoustingItemInfo(1).get("description").toString(),
              "Does " + std::to_string(tomeOfKnowledge::getLanceDamage(4)) + " damage to armour.");
    // An unknown name gives an empty optional, not a null Value, so the two can be told apart.
    EXPECT_FALSE(player->readField("noSuchField"));
}

TEST_F(Clock, TheStableBuysHorsesFromTheRecordsModule) {
    tomeOfTime::setupHorses();
    ASSERT_EQ(tomeOfTime::horsesForSaleToday.size(), 11u);
    for (const auto& h : tomeOfTime::horsesForSaleToday) EXPECT_TRUE(h);
    // Two entries must differ, so filling all eleven places with one and the same horse would not
    // pass.
    EXPECT_NE(tomeOfTime::horsesForSaleToday[0], tomeOfTime::horsesForSaleToday[1]);
}

}  // namespace
}  // namespace gld
