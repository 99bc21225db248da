/*
 * Checks the records that the tome returns for battle items, from shop figures and effects to the
 * wording shown to players. The tome is set up once for the whole suite, and each test then
 * queries it by item number and reads fields of the returned record by name. Two tables list the
 * expected values row by row and must keep pace with SpecialItems::all. The remaining tests cover
 * what a table shows less well: the firework formula, numbers without an entry, a shop scan over a
 * wide range, and the independence of one returned record from the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/tomes/Effects.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/tomeOfKnowledge.h"

using gld::Effects;
using gld::SpecialItems;
using gld::tomeOfKnowledge;
using gld::Value;

namespace {

class BattleItemTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one. That is enough because
    // the tests only query the tome and change nothing but their own copies of a record.
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
};

// One expected row of shop data. Whether an item is worn or used up is not a column, because the
// test derives both from subType.
struct ShopCase {
    int num;
    const char* name;
    int value;
    int level;
    int maxQty;
    bool inShop;
    const char* subType;
};

// Name, price in stars, level, carried maximum, offered by the alchemist, group.
TEST_F(BattleItemTest, ShopFiguresOfEveryItem) {
    // The item numbers run in blocks with gaps between them: 1 to 10, 101 to 106, 201 to 210 and
    // 301 to 317. That makes 10 + 6 + 10 + 17 = 43 rows.
    const ShopCase cases[] = {
        {1, "Small Healing Potion", 5, 1, 5, true, "potion"},
        {2, "Medium Healing Potion", 10, 4, 5, true, "potion"},
        {3, "Large Healing Potion", 25, 1, 5, true, "potion"},
        {4, "Luck Potion", 10, 1, 5, true, "potion"},
        {5, "Focus Potion", 10, 1, 5, true, "potion"},
        {6, "Stamina Potion", 5, 1, 5, true, "potion"},
        {7, "Elixr of Strength", 10, 1, 5, true, "potion"},
        {8, "Elixr of Agility", 10, 1, 5, true, "potion"},
        {9, "Elixr of Wits", 10, 1, 5, true, "potion"},
        {10, "Elixr of Vitality", 10, 1, 5, true, "potion"},
        {101, "Bauble of Teleporting", 10, 4, 10, true, "amulet"},
        {102, "Horn of Gusts", 10, 4, 10, true, "amulet"},
        {103, "Symbol of Summoning", 10, 4, 10, true, "amulet"},
        {104, "Arabian Sands", 20, 4, 10, true, "amulet"},
        {105, "Devils Horseshoe", 10, 4, 10, true, "amulet"},
        {106, "Shackles of Burden", 10, 4, 10, true, "amulet"},
        {201, "Firecracker", 2, 4, 10, true, "firework"},
        {202, "Roman Candle", 4, 8, 10, true, "firework"},
        {203, "Saturn Shell", 6, 12, 10, true, "firework"},
        {204, "Jumping Jack", 8, 16, 10, true, "firework"},
        {205, "Dragon Egg", 10, 20, 10, true, "firework"},
        {206, "Greek Fire", 12, 24, 10, true, "firework"},
        {207, "Chinese Lantern", 14, 28, 10, true, "firework"},
        {208, "Thunderflash", 16, 32, 10, true, "firework"},
        {209, "Prismatic Cloud", 18, 36, 10, true, "firework"},
        {210, "Deaths Head", 20, 40, 10, true, "firework"},
        {301, "Strongman Belt", 100, 1, 1, true, "misc"},
        {302, "Wings of Swiftness", 100, 1, 1, true, "misc"},
        {303, "The Wise Book", 100, 1, 1, true, "misc"},
        {304, "Cup of Life", 100, 1, 1, true, "misc"},
        {305, "Black Zuvuze Signet", 1, 1, 1, false, "misc"},
        {306, "Thief Ring", 1, 1, 1, false, "misc"},
        {307, "Burrito Bracelet", 1, 1, 1, false, "misc"},
        {308, "Ivory Horse Statue", 1, 1, 1, false, "misc"},
        {309, "Sapphire Necklace", 1, 1, 1, false, "misc"},
        {310, "Rainbow Comb", 1, 1, 1, false, "misc"},
        {311, "Stag Antlers", 1, 1, 1, false, "misc"},
        {312, "Banner of Courage", 1, 1, 1, false, "misc"},
        {313, "Silver Cross", 1, 1, 1, false, "misc"},
        {314, "Grail Zuvuze Ring", 1, 1, 1, false, "misc"},
        {315, "Ankh Amulet", 1, 1, 1, false, "misc"},
        {316, "XP Doubler", 250, 1, 1, true, "misc"},
        {317, "Scroll of Kings", 50, 4, 99, true, "misc"},
    };
    // An item added to SpecialItems::all without a row here stops the test before the loop. Only
    // the counts are compared, so each number must be listed once for the check to mean full
    // coverage.
    ASSERT_EQ(std::size(cases), SpecialItems::all.size());
    for (const auto& c : cases) {
        // Adds the item number to every failure message inside the loop, which would otherwise not
        // say which row was wrong.
        SCOPED_TRACE(c.num);
        // No quantity is passed, which is why currentQty is expected to be 0 below.
        const Value r = tomeOfKnowledge::getBattleItemInfo(c.num);
        EXPECT_EQ(r.get("invType").asString(), "battle");
        EXPECT_EQ(r.get("itemNum").asInt(), c.num);
        EXPECT_EQ(r.get("itemName").asString(), c.name);
        EXPECT_EQ(r.get("itemValue").asInt(), c.value);
        EXPECT_EQ(r.get("itemLevel").asInt(), c.level);
        EXPECT_EQ(r.get("maxQty").asInt(), c.maxQty);
        EXPECT_EQ(r.get("showInShop").asBool(), c.inShop);
        EXPECT_EQ(r.get("subType").asString(), c.subType);
        // The subType is turned into a std::string first, since comparing two const char pointers
        // would compare addresses and not text. Exactly one of wearable and consumable holds for
        // an item: 301 is "misc", so it is worn and not used up, while 101 is "amulet", so the
        // reverse is true.
        const bool worn = std::string(c.subType) == "misc";
        EXPECT_EQ(r.get("wearable").asBool(), worn);
        EXPECT_EQ(r.get("consumable").asBool(), !worn);
        EXPECT_EQ(r.get("currentQty").asInt(), 0);
        // "None." is the text given when an item has no flavour of its own, so this requires real
        // prose for every item in the table.
        EXPECT_NE(r.get("flavourText").asString(), "None.");
    }
}

// One expected row of effect data. The amount can only be read together with the two flags after
// it, percentage and state.
struct EffectCase {
    int num;
    std::string_view stat;
    // A percentage or plain points, depending on the percentage flag: item 1 restores 25 percent
    // of health, while item 201 takes 20 points. For a state it is 1 in every row.
    int amount;
    // 0 where the row gives no duration, as with the healing potions and the worn items.
    int turns;
    bool percentage;
    // True for a condition such as ASLEEP that one either has or has not, false for a stat that
    // takes an amount and for NONE.
    bool state;
    // False when the effect lands on the foe, as with the fireworks and items 104 to 106.
    bool onUser;
    const char* particle;
    int particleNumber;
    const char* anim;
    const char* special;  // nullptr: none
};

TEST_F(BattleItemTest, EffectsOfTheUsedItems) {
    // Rows with Effects::NONE change no stat. Items 101 to 103 act through their special function
    // instead, while the fireworks carry both a health amount and a special function.
    const EffectCase cases[] = {
        {1, Effects::CURRENT_HEALTH, 25, 0, true, false, true, "particleHealingBubbles", 42, "DrinkPotion", nullptr},
        {2, Effects::CURRENT_HEALTH, 50, 0, true, false, true, "particleHealingBubbles", 28, "DrinkPotion", nullptr},
        {3, Effects::CURRENT_HEALTH, 100, 0, true, false, true, "particleHealingBubbles", 28, "DrinkPotion", nullptr},
        {4, Effects::LUCK, 5, 0, false, false, true, "particleLuckyClovers", 41, "DrinkPotion", nullptr},
        {5, Effects::CRIT_CHANCE, 20, 4, false, false, true, "particleAuroraRotation", 9, "DrinkPotion", nullptr},
        {6, Effects::CURRENT_STAMINA, 100, 0, true, false, true, "particleHealingBubbles", 29, "DrinkPotion", nullptr},
        {7, Effects::STRENGTH, 50, 10, true, false, true, "particleHealingBubbles", 29, "DrinkPotion", nullptr},
        {8, Effects::AGILITY, 50, 10, true, false, true, "particleHealingBubbles", 29, "DrinkPotion", nullptr},
        {9, Effects::WITS, 50, 10, true, false, true, "particleHealingBubbles", 29, "DrinkPotion", nullptr},
        {10, Effects::VITALITY, 50, 10, true, false, true, "particleHealingBubbles", 29, "DrinkPotion", nullptr},
        {101, Effects::NONE, 0, 0, false, false, true, "particleTeleporter", 15, "UseItemB", "doTeleport"},
        {102, Effects::NONE, 0, 0, false, false, true, "WindGust", 16, "UseItemA", "doHornOfGusts"},
        {103, Effects::NONE, 0, 0, false, false, true, "particleBluePulse", 25, "UseItemA", "doSignetOfSummoning"},
        {104, Effects::ASLEEP, 1, 2, false, true, false, "particleArabianSands", 18, "UseItemA", nullptr},
        {105, Effects::CANNOT_JUMP, 1, 10, false, true, false, "particleSun", 18, "UseItemB", nullptr},
        {106, Effects::CANNOT_MOVE, 1, 3, false, true, false, "particleSludgeWaterfall", 18, "UseItemA", nullptr},
        {201, Effects::CURRENT_HEALTH, 20, 2, false, false, false, "particleFire", 1, "ThrowFirework",
         "fireworkAttack"},
        {202, Effects::CURRENT_HEALTH, 40, 2, false, false, false, "particleCandle", 20, "ThrowFirework",
         "fireworkAttack"},
        {203, Effects::CURRENT_HEALTH, 60, 2, false, false, false, "particleAurora", 17, "ThrowFirework",
         "fireworkAttack"},
        {204, Effects::CURRENT_HEALTH, 80, 2, false, false, false, "particleSparkler", 21, "ThrowFirework",
         "fireworkAttack"},
        {205, Effects::CURRENT_HEALTH, 100, 2, false, false, false, "none", 1, "ThrowFirework", "fireworkAttack"},
        {206, Effects::CURRENT_HEALTH, 120, 2, false, false, false, "particleGreekFire", 18, "ThrowFirework",
         "fireworkAttack"},
        {207, Effects::CURRENT_HEALTH, 140, 2, false, false, false, "particleBigExplosion", 18, "ThrowFirework",
         "fireworkAttack"},
        {208, Effects::CURRENT_HEALTH, 160, 2, false, false, false, "particlePyroBlast", 23, "ThrowFirework",
         "fireworkAttack"},
        {209, Effects::CURRENT_HEALTH, 180, 2, false, false, false, "particleRainbowSparks", 16, "ThrowFirework",
         "fireworkAttack"},
        {210, Effects::CURRENT_HEALTH, 200, 2, false, false, false, "particleRedFlame", 16, "ThrowFirework",
         "fireworkAttack"},
        // Worn items: the stat they raise whenever the wearer's stats are recomputed.
        {301, Effects::STRENGTH, 10, 0, true, false, true, "none", 1, "Standing", nullptr},
        {302, Effects::AGILITY, 10, 0, true, false, true, "none", 1, "Standing", nullptr},
        {303, Effects::WITS, 10, 0, true, false, true, "none", 1, "Standing", nullptr},
        {304, Effects::VITALITY, 10, 0, true, false, true, "none", 1, "Standing", nullptr},
        {305, Effects::STRENGTH, 10, 0, false, false, true, "none", 1, "Standing", nullptr},
        {306, Effects::NONE, 0, 0, false, false, true, "none", 1, "Standing", nullptr},
        {307, Effects::NONE, 0, 0, false, false, true, "none", 1, "Standing", nullptr},
        {308, Effects::WITS, 20, 0, true, false, true, "none", 1, "Standing", nullptr},
        {309, Effects::FIREWORK_AVOIDANCE, 100, 0, false, false, true, "none", 1, "Standing", nullptr},
        {310, Effects::NONE, 0, 0, false, false, true, "none", 1, "Standing", nullptr},
        {311, Effects::STRENGTH, 50, 0, true, false, true, "none", 1, "Standing", nullptr},
        {312, Effects::NONE, 0, 0, true, false, true, "none", 1, "Standing", nullptr},
        {313, Effects::AGILITY, 10, 0, true, false, true, "none", 1, "Standing", nullptr},
        {314, Effects::VITALITY, 5, 0, false, false, true, "none", 1, "Standing", nullptr},
        {315, Effects::WITS, 10, 0, true, false, true, "none", 1, "Standing", nullptr},
        {316, Effects::NONE, 0, 0, false, false, true, "none", 1, "Standing", nullptr},
        {317, Effects::NONE, 0, 0, false, false, true, "none", 1, "Standing", nullptr},
    };
    // Same coverage check as for the shop table: a new battle item needs a row in both.
    ASSERT_EQ(std::size(cases), SpecialItems::all.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        // Goes through the general lookup with the kind "battle", while the shop test calls
        // getBattleItemInfo directly, so both ways in are held to the same set of items.
        const Value r = tomeOfKnowledge::getItemInfo("battle", c.num);
        EXPECT_EQ(r.get("effectsStat").asString(), c.stat);
        EXPECT_EQ(r.get("effectAmount").asInt(), c.amount);
        EXPECT_EQ(r.get("effectDuration").asInt(), c.turns);
        EXPECT_EQ(r.get("effectIsPercentage").asBool(), c.percentage);
        EXPECT_EQ(r.get("effectIsBoolean").asBool(), c.state);
        EXPECT_EQ(r.get("useOnHero").asBool(), c.onUser);
        EXPECT_EQ(r.get("particleEffect").asString(), c.particle);
        EXPECT_EQ(r.get("particleNumber").asInt(), c.particleNumber);
        EXPECT_EQ(r.get("anim").asString(), c.anim);
        // A null pointer cannot be compared as a string, so rows without a special function take
        // the other branch and expect a null field.
        if (c.special) {
            EXPECT_EQ(r.get("specialFunction").asString(), c.special);
        } else {
            EXPECT_TRUE(r.get("specialFunction").isNull());
        }
        // A state is flagged boolean and a stat is not: the stat recomputation relies on it.
        EXPECT_EQ(Effects::isStateId(c.stat), c.state);
    }
}

// The texts are compared in full. Several of them quote a figure that is also in the effect table,
// such as 40 damage for item 202 and 10 turns for item 7, so a change of amount has to reach the
// wording as well.
TEST_F(BattleItemTest, DescriptionsFollowTheirAmountsAndDurations) {
    const std::pair<int, const char*> cases[] = {
        {1, "Heals 25 percent of your health."},
        {3, "Heals 100 percent of your health."},
        {4, "Drink this wondrous potion to gain 10 luck."},
        {5, "Drinking this potion increses your critical hit chance by 20 percent for 4 turns."},
        {6, "Restores 100 percent of your stamina."},
        {7, "Temporarily increase your strength by 50 percent for 10 turns."},
        {10, "Temporarily increase your vitality by 50 percent for 10 turns."},
        {104, "Will make your foe drowsy for two turns (wake upon attack)."},
        {201, "Inflicts 20 damage."},
        {202, "Causes 40 damage."},
        {204, "Throw them to cause 80 damage."},
        {207, "Upon impact, causes 140 damage."},
        {209, "Engulfs your foe for 180 damage."},
        {210, "Inflicts 200 damage."},
        {306, "Increases your chance chance of stealing items by 1 when worn."},
        {317, "If you die in a tournament you can return to the battle you died in, no stars lost."},
    };
    // The number is streamed into the message because this loop sets no trace of its own.
    for (const auto& [num, text] : cases)
        EXPECT_EQ(tomeOfKnowledge::getBattleItemInfo(num).get("description").asString(), text) << num;
}

// States as a formula what the tables list row by row. For k = 3 the item is 203, with a price of
// 6, level 12 and an amount of 60. Changing a single firework therefore breaks this test even if
// its table rows are changed along with it.
TEST_F(BattleItemTest, FireworksFollowTheirRule) {
    for (int k = 1; k <= 10; ++k) {
        const Value r = tomeOfKnowledge::getBattleItemInfo(200 + k);
        EXPECT_EQ(r.get("itemValue").asInt(), 2 * k);
        EXPECT_EQ(r.get("itemLevel").asInt(), 4 * k);
        EXPECT_EQ(r.get("effectAmount").asInt(), 20 * k);
    }
}

TEST_F(BattleItemTest, NumbersWithoutEntryGiveTheCompleteDefaultRecord) {
    // These are the numbers just outside each block, such as 11 after the potions and 107 after
    // the amulets, followed by one far above the last block and one below zero.
    for (int n : {0, 11, 100, 107, 200, 211, 300, 318, 500, -7}) {
        SCOPED_TRACE(n);
        // The quantity of 2 comes back unchanged although maxQty is 1, so the lookup does not
        // limit what it is given.
        const Value r = tomeOfKnowledge::getBattleItemInfo(n, 2);
        // The record keeps the number asked for, so only the other fields show that there is no
        // such item.
        EXPECT_EQ(r.get("itemNum").asInt(), n);
        EXPECT_EQ(r.get("itemName").asString(), "Nothing");
        EXPECT_EQ(r.get("subType").asString(), "none");
        EXPECT_EQ(r.get("description").asString(), "Empty.");
        EXPECT_EQ(r.get("flavourText").asString(), "None.");
        EXPECT_EQ(r.get("currentQty").asInt(), 2);
        EXPECT_EQ(r.get("maxQty").asInt(), 1);
        EXPECT_EQ(r.get("itemLevel").asInt(), 1);
        // The price is the one field that is left out altogether, so code that reads prices has to
        // allow for its absence.
        EXPECT_FALSE(r.has("itemValue"));
        EXPECT_FALSE(r.get("consumable").asBool());
        EXPECT_EQ(r.get("effectsStat").asString(), "none");
        EXPECT_EQ(r.get("anim").asString(), "Standing");
        // Only the presence of the key is checked here, not its value.
        EXPECT_TRUE(r.has("specialFunction"));
    }
}

TEST_F(BattleItemTest, TheAlchemistsScanFindsEveryShopItemInItsGroup) {
    std::set<int> shown;
    // The range runs well past the last item, 317, and crosses every gap, so the scan also meets
    // numbers that have no entry.
    for (int n = 1; n <= 500; ++n) {
        const Value r = tomeOfKnowledge::getBattleItemInfo(n);
        const std::string group = r.get("subType").asString();
        // Two kinds of record are passed over: items not offered for sale, such as 305 to 315, and
        // numbers without an entry, whose group is "none".
        if (!r.get("showInShop").asBool() || group == "none") continue;
        shown.insert(n);
    }
    // Of the 43 items, the 11 from 305 to 315 are not sold, which leaves these 32.
    const std::set<int> expected{1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  101, 102, 103, 104, 105, 106,
                                 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 301, 302, 303, 304, 316, 317};
    EXPECT_EQ(shown, expected);
}

TEST_F(BattleItemTest, QuantityAndIndependence) {
    // The name is checked as well as the quantity, so the constant is shown to stand for item 4 of
    // the tables.
    Value luck = tomeOfKnowledge::getBattleItemInfo(SpecialItems::LUCK_POTION, 3);
    EXPECT_EQ(luck.get("itemName").asString(), "Luck Potion");
    EXPECT_EQ(luck.get("currentQty").asInt(), 3);
    // An inventory slot is the record itself; changing it must not touch the next query.
    luck.set("currentQty", 1);
    luck.set("itemValue", 999);
    // If the two records shared their storage, this query would show a quantity of 1 and a price
    // of 999. It gives the default quantity of 0 and the price of 10 instead.
    const Value again = tomeOfKnowledge::getBattleItemInfo(SpecialItems::LUCK_POTION);
    EXPECT_EQ(again.get("currentQty").asInt(), 0);
    EXPECT_EQ(again.get("itemValue").asInt(), 10);
}

// Picks one potion and one firework to show that each text reaches the item it belongs to. The
// shop test only requires that some text is there.
TEST_F(BattleItemTest, QuotedFlavourTexts) {
    EXPECT_EQ(tomeOfKnowledge::getBattleItemInfo(1).get("flavourText").asString(), "Has a tangy ketchup flavour.");
    EXPECT_EQ(tomeOfKnowledge::getBattleItemInfo(205).get("flavourText").asString(),
              "Meticulously painted ceramic eggs filled with gunpowder.");
}

}  // namespace
