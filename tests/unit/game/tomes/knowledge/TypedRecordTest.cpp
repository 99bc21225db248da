/*
 * Guards the link between the typed item records and the plain Values made from them. One case
 * fixes the member names and their order for each category, and another checks that values keep
 * their types in conversion. The last compares the light figure queries with the full records over
 * wide ranges of numbers and grades, because the two ways of asking must give the same answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tomes/tomeOfKnowledge.h"
#include "support/TraceCapture.h"

using gld::ItemRecord;
using gld::tomeOfKnowledge;
using gld::Value;

namespace {

class TypedRecordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
};

// Lists the names in stored order, which the comparisons depend on. The record must be an object,
// since objectData() is dereferenced unchecked.
std::vector<std::string> memberNames(const Value& record) {
    std::vector<std::string> names;
    for (const auto& [name, value] : record.objectData()->members) names.push_back(name);
    return names;
}

// Saves store the records member by member in this order, so a record must keep it.
TEST_F(TypedRecordTest, EachCategoryWritesItsMembersInItsOwnOrder) {
    using V = std::vector<std::string>;
    const V battleHead{"invType",     "itemNum",    "itemName",   "subType", "description",
                       "flavourText", "consumable", "currentQty", "maxQty",  "itemLevel"};
    const V battleTail{"wearable",           "effectsStat",     "effectAmount", "effectDuration",
                       "effectIsPercentage", "effectIsBoolean", "useOnHero",    "particleEffect",
                       "particleNumber",     "specialFunction", "showInShop",   "anim"};
    // The price sits between itemLevel and wearable, so the list is joined from two halves. Item
    // 55 has no entry and leaves the price out, closing the gap.
    V battle = battleHead;
    battle.push_back("itemValue");
    battle.insert(battle.end(), battleTail.begin(), battleTail.end());
    V emptyBattle = battleHead;
    emptyBattle.insert(emptyBattle.end(), battleTail.begin(), battleTail.end());
    const V buff{"invType",        "itemNum",        "itemName",           "subType",        "description",
                 "flavourText",    "effectsStat",    "effectAmount",       "effectDuration", "useOnHero",
                 "particleEffect", "particleNumber", "effectIsPercentage", "effectIsBoolean"};
    const V follower{"invType",    "itemNum", "itemName",  "subType",   "description", "flavourText", "consumable",
                     "currentQty", "maxQty",  "itemLevel", "alignment", "showInShop",  "itemValue"};
    V jousting{"invType",    "itemNum",  "itemName",   "subType", "description", "flavourText",
               "consumable", "wearable", "currentQty", "maxQty",  "itemLevel"};
    // The lance puts its price at the very end. Jousting number 2 has no entry and therefore no
    // price member.
    V lance = jousting;
    lance.push_back("itemValue");

    EXPECT_EQ(memberNames(tomeOfKnowledge::getBattleItemInfo(205)), battle);
    EXPECT_EQ(memberNames(tomeOfKnowledge::getBattleItemInfo(55)), emptyBattle) << "no price on the empty item";
    EXPECT_EQ(memberNames(tomeOfKnowledge::getBuffItemInfo(2)), buff);
    EXPECT_EQ(memberNames(tomeOfKnowledge::getBuffItemInfo(9)), buff);
    EXPECT_EQ(memberNames(tomeOfKnowledge::getEntourageItemInfo(4)), follower);
    EXPECT_EQ(memberNames(tomeOfKnowledge::getJoustingItemInfo(2)), jousting);
    EXPECT_EQ(memberNames(tomeOfKnowledge::getJoustingItemInfo(1)), lance);
    // Weapons write itemValue before itemLevel while armour writes them the other way round, so
    // the two lists cannot share a tail.
    EXPECT_EQ(
        memberNames(tomeOfKnowledge::getWeaponInfo("axe", 4)),
        (V{"weaponType", "weaponLevel", "itemName", "bonusPenalty", "damage", "itemWeight", "itemValue", "itemLevel"}));
    EXPECT_EQ(memberNames(tomeOfKnowledge::getArmourInfo("cape", 4)),
              (V{"armourType", "armourLevel", "itemName", "maxArmour", "currentArmour", "itemWeight", "itemLevel",
                 "itemValue"}));
}

TEST_F(TypedRecordTest, ThePlainRecordSaysWhatTheTypedOneSays) {
    const ItemRecord typed = tomeOfKnowledge::battleItem(201, 3);
    const Value plain = typed.toValue();
    EXPECT_EQ(plain.get("itemName").asString(), typed.itemName);
    EXPECT_EQ(plain.get("specialFunction").asString(), "fireworkAttack");
    // Checking the type first catches a quantity stored as something other than an int, which
    // asInt alone might not reveal.
    EXPECT_TRUE(plain.get("currentQty").isInt());
    EXPECT_EQ(plain.get("currentQty").asInt(), 3);
    EXPECT_TRUE(plain.get("effectIsPercentage").isBool());
    // An item without a special function reads as null here, not as an empty string.
    EXPECT_TRUE(tomeOfKnowledge::getBattleItemInfo(1).get("specialFunction").isNull());
    EXPECT_EQ(tomeOfKnowledge::getItemInfo("entourage", 2, 1).get("itemValue").asInt(),
              *tomeOfKnowledge::entourageItem(2, 1).itemValue);
}

// The knight's figures read the light queries; they must never drift from the records.
TEST_F(TypedRecordTest, TheFiguresQueriesAgreeWithTheRecordsEverywhere) {
    TraceCapture quiet;
    // The range starts below zero and runs past 317, so numbers without an entry are compared too;
    // the light query must use the same defaults as the record.
    for (int n = -2; n <= 420; ++n) {
        SCOPED_TRACE(n);
        const ItemRecord r = tomeOfKnowledge::battleItem(n);
        const gld::BattleItemRules rules = tomeOfKnowledge::battleItemRules(n);
        EXPECT_EQ(rules.subType, r.subType);
        EXPECT_EQ(rules.consumable, r.consumable);
        EXPECT_EQ(rules.wearable, r.wearable);
        EXPECT_EQ(rules.effectsStat, r.effectsStat);
        EXPECT_EQ(rules.effectAmount, r.effectAmount);
        EXPECT_EQ(rules.effectDuration, r.effectDuration);
        EXPECT_EQ(rules.effectIsPercentage, r.effectIsPercentage);
        EXPECT_EQ(rules.itemLevel, r.itemLevel);
        EXPECT_EQ(rules.maxQty, r.maxQty);
    }
    // "spoon" is no known kind, which makes both queries take their fallback, and "boss" has its
    // own damage factor. Grades run from negative to far above the named ones, so clamping has to
    // match as well.
    for (const char* kind : {"sword", "axe", "club", "bow", "boss", "lance", "spoon"}) {
        for (int g = -3; g <= 70; ++g)
            EXPECT_EQ(tomeOfKnowledge::weaponDamage(kind, g), tomeOfKnowledge::weapon(kind, g).damage) << kind << g;
    }
    // "hat" stands for a slot outside the table. The range also crosses the grades where legendary
    // armour is read at a lower grade, a shift that both queries must apply alike.
    for (const char* slot : {"helmet", "shield", "breastplate", "shoulderguard", "gauntlet", "boot", "cape", "hat"}) {
        for (int g = -3; g <= 70; ++g)
            EXPECT_EQ(tomeOfKnowledge::armourMax(slot, g), tomeOfKnowledge::armour(slot, g).maxArmour) << slot << g;
    }
}

}  // namespace
