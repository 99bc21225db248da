/*
 * Pins the figures, names and records of weapons, armour and the jousting lance. Most cases are
 * tables of kind or slot and grade, each row compared with a freshly built record. Other cases
 * cover grades out of range, unknown kinds and figures too large for an int. The lance record also
 * depends on two pieces of global state, the installed knight and the current menu name, so the
 * fixture resets both after each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "support/FakeKnights.h"
#include "support/TraceCapture.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfKnowledge.h"

using gld::tomeOfKnowledge;
using gld::Value;

namespace {

class WeaponArmourTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
    // The lance case changes both globals, and a menu name left behind would alter the lance
    // record in a later case.
    void TearDown() override {
        gld::GlobalVars::currentMenuName.clear();
        gld::Knights::install(nullptr);
    }
};

// One row of expected figures, where agility is compared with the record's itemLevel. A price of 0
// above grade 0 means the price is not checked.
struct WeaponCase {
    const char* kind;
    int grade;
    int damage;
    int price;
    int agility;
};

TEST_F(WeaponArmourTest, WeaponFiguresMatchTheShopCheckpoints) {
    // Damage is grade squared times a factor, rounded up, plus 5, except for the lance. For the
    // axe at grade 10, 100 × 2.2 lands just above 220 in floating point, so it rounds to 221 and
    // gives 226. Prices fit damage × 18.75 × grade squared, rounded up: the sword at grade 5 gives
    // 66 × 468.75 = 30937.5, so 30938.
    const WeaponCase cases[] = {
        {"sword", 1, 8, 150, 1},
        {"sword", 5, 66, 30938, 19},
        {"sword", 10, 248, 465000, 41},
        {"axe", 1, 8, 150, 1},
        {"axe", 5, 61, 28594, 19},
        {"axe", 10, 226, 423750, 41},
        {"club", 1, 7, 132, 1},
        {"club", 5, 55, 25782, 19},
        {"club", 10, 204, 382500, 41},
        {"bow", 1, 8, 150, 6},
        {"bow", 5, 58, 27188, 24},
        {"bow", 10, 215, 403125, 46},
        {"lance", 1, 3, 57, 1},
        {"lance", 5, 33, 15469, 19},
        {"lance", 10, 126, 236250, 41},
        {"sword", 2, 15, 0, 5},
        {"axe", 2, 14, 0, 5},
        // Grade 0 is the bare fists: 5 damage (1 for the lance), free, agility -4 (1 for bows).
        {"sword", 0, 5, 0, -4},
        {"axe", 0, 5, 0, -4},
        {"club", 0, 5, 0, -4},
        {"bow", 0, 5, 0, 1},
        {"lance", 0, 1, 0, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " grade " + std::to_string(c.grade));
        const Value w = tomeOfKnowledge::getWeaponInfo(c.kind, c.grade);
        EXPECT_EQ(w.get("weaponType").asString(), c.kind);
        EXPECT_EQ(w.get("weaponLevel").asInt(), c.grade);
        EXPECT_EQ(w.get("damage").asInt(), c.damage);
        // Grade 0 really costs nothing and is checked, while a 0 in a higher grade skips the
        // comparison.
        if (c.price > 0 || c.grade == 0) {
            EXPECT_EQ(w.get("itemValue").asInt(), c.price);
        }
        EXPECT_EQ(w.get("itemLevel").asInt(), c.agility);
        // Adding 4 before the integer division rounds up: 8 damage gives 12 / 5 = 2, from 1.6.
        EXPECT_EQ(w.get("itemWeight").asInt(), (c.damage + 4) / 5);  // damage × 0.2 rounded up
    }
}

TEST_F(WeaponArmourTest, WeaponNamesAndBonusLines) {
    struct Case {
        const char* kind;
        int grade;
        const char* name;
        const char* bonus;
    };
    // The bonus text depends on the kind, not the grade, and the leading space in some lines is
    // part of the expected text. The lance keeps one name for its grades, while a sword above
    // grade 10 is "Unique".
    const Case cases[] = {
        {"sword", 0, "Fists", "+25% damage vs flesh"},
        {"sword", 10, "Greatsword", "+25% damage vs flesh"},
        {"axe", 8, "Bardiche", "+20% critical hit chance"},
        {"club", 1, "Wooden Club", "+25% damage vs armour"},
        {"bow", 10, "Yew Greatbow", " ranged attack"},
        {"lance", 1, "Lance", " jousting only"},
        {"lance", 7, "Lance", " jousting only"},
        {"boss", 0, "Legendary Weapon", "Special weapon!"},
        // The weaponsmith asks for the grade above the top one.
        {"sword", 11, "Unique", "+25% damage vs flesh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " grade " + std::to_string(c.grade));
        const Value w = tomeOfKnowledge::getWeaponInfo(c.kind, c.grade);
        EXPECT_EQ(w.get("itemName").asString(), c.name);
        EXPECT_EQ(w.get("bonusPenalty").asString(), c.bonus);
    }
}

TEST_F(WeaponArmourTest, BossWeaponDealsHalfAgainAsMuch) {
    // 3 × 3 × 2.2 × 1.5 = 29.7, rounded up to 30, plus 5.
    EXPECT_EQ(tomeOfKnowledge::getWeaponInfo("boss", 3).get("damage").asInt(), 35);
}

TEST_F(WeaponArmourTest, LanceDamageByGrade) {
    // The figures fit 1.25 × grade squared + 1, rounded up: grade 3 gives 12.25, so 13, and grade
    // 0 gives 1.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 3}, {2, 6}, {3, 13}, {4, 21}, {5, 33}, {10, 126}};
    for (const auto& [grade, damage] : cases) EXPECT_EQ(tomeOfKnowledge::getLanceDamage(grade), damage) << grade;
}

struct ArmourCase {
    const char* slot;
    int grade;
    int armour;
    int price;
};

TEST_F(WeaponArmourTest, ArmourFiguresMatchTheArmouryCheckpoints) {
    // Armour rises evenly with the grade and is then rounded up: a cape gains 5.625 per grade, so
    // 6 at grade 1, 29 at 5 and 57 at 10. The price follows the armour figure and not the slot, so
    // gauntlet 2 and shield 1, both at 23, cost 1149.
    const ArmourCase cases[] = {
        {"helmet", 1, 17, 657},
        {"helmet", 5, 85, 15201},
        {"helmet", 10, 169, 60285},
        {"shield", 1, 23, 1149},
        {"shield", 5, 113, 26901},
        {"shield", 10, 225, 106965},
        {"breastplate", 1, 29, 1773},
        {"breastplate", 5, 141, 41925},
        {"breastplate", 10, 282, 167553},
        {"shoulderguard", 1, 15, 501},
        {"shoulderguard", 5, 71, 10593},
        {"shoulderguard", 10, 141, 41925},
        {"gauntlet", 1, 12, 333},
        {"gauntlet", 2, 23, 1149},
        {"gauntlet", 5, 57, 6825},
        {"gauntlet", 10, 113, 26901},
        {"boot", 1, 9, 213},
        {"boot", 5, 43, 3885},
        {"boot", 10, 85, 15201},
        {"cape", 1, 6, 117},
        {"cape", 5, 29, 1773},
        {"cape", 10, 57, 6825},
        // Grade 0 of every slot: no armour, 45 gold.
        {"helmet", 0, 0, 45},
        {"breastplate", 0, 0, 45},
        {"cape", 0, 0, 45},
        // A slot outside the table takes modifier 1: 1 × 3.75 × 1.5 × 0.5 = 2.8125.
        {"greave", 1, 3, 45 + 12 * 2},
        // The legendary knights' armour counts at the grade 8 lower: stored 23 reads as 15.
        {"helmet", 15, 254, 0},
        {"breastplate", 15, 422, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " grade " + std::to_string(c.grade));
        const Value a = tomeOfKnowledge::getArmourInfo(c.slot, c.grade);
        EXPECT_EQ(a.get("armourType").asString(), c.slot);
        EXPECT_EQ(a.get("armourLevel").asInt(), c.grade);
        EXPECT_EQ(a.get("maxArmour").asInt(), c.armour);
        EXPECT_EQ(a.get("currentArmour").asInt(), c.armour);
        // A price of 0 in the table means it is not compared, as for the legendary rows.
        if (c.price) {
            EXPECT_EQ(a.get("itemValue").asInt(), c.price);
        }
    }
}

TEST_F(WeaponArmourTest, StrengthNeededByGrade) {
    // The needs fit 4.5 × grade - 4, rounded up: grade 3 gives 9.5, so 10. The array starts at
    // grade 1, hence the g - 1 below.
    const int needed[] = {1, 5, 10, 14, 19, 23, 28, 32, 37, 41};
    for (int g = 1; g <= 10; ++g)
        EXPECT_EQ(tomeOfKnowledge::getArmourInfo("boot", g).get("itemLevel").asInt(), needed[g - 1]) << g;
}

TEST_F(WeaponArmourTest, ArmourNames) {
    struct Case {
        const char* slot;
        int grade;
        const char* name;
    };
    // Helmets and shields have full names of their own, while the other slots join a material to
    // the slot in lower case, so "Greave" still gives "Splint greave". Grade 0 is worded
    // differently per slot, and grades above 10 are "Unique".
    const Case cases[] = {
        {"helmet", 0, "No Helmet"},
        {"helmet", 10, "Chivalric Helm"},
        {"shield", 0, "None"},
        {"shield", 6, "Steel Kite"},
        {"cape", 0, "No cape"},
        {"gauntlet", 2, "Leather gauntlet"},
        {"breastplate", 9, "Ornate breastplate"},
        {"shoulderguard", 4, "Crusader shoulderguard"},
        {"Greave", 3, "Splint greave"},
        {"helmet", 11, "Unique"},
        {"breastplate", 25, "Unique"},
        {"boot", 12, "Unique"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tomeOfKnowledge::getArmourInfo(c.slot, c.grade).get("itemName").asString(), c.name)
            << c.slot << " " << c.grade;
}

TEST_F(WeaponArmourTest, EveryQueryBuildsAnIndependentRecord) {
    Value first = tomeOfKnowledge::getWeaponInfo("sword", 3);
    // Edits the first record before asking again; if queries handed out a shared record, the
    // changes would show up in the second.
    first.set("weaponLevel", 9);
    first.set("itemName", "Bent Stick");
    const Value second = tomeOfKnowledge::getWeaponInfo("sword", 3);
    EXPECT_EQ(second.get("weaponLevel").asInt(), 3);
    EXPECT_EQ(second.get("itemName").asString(), "Gladius");
}

TEST_F(WeaponArmourTest, HostileGradesStayInRange) {
    TraceCapture trace;
    // A negative grade counts as grade 0, so the axe turns into fists with 5 damage, and the trace
    // names the grade that was asked for.
    const Value negative = tomeOfKnowledge::getWeaponInfo("axe", -3);
    EXPECT_EQ(negative.get("itemName").asString(), "Fists");
    EXPECT_EQ(negative.get("damage").asInt(), 5);
    EXPECT_TRUE(trace.any("grade -3"));
    EXPECT_EQ(tomeOfKnowledge::getArmourInfo("cape", -1).get("maxArmour").asInt(), 0);

    // Figures too large for an int saturate instead of overflowing.
    EXPECT_EQ(tomeOfKnowledge::getWeaponInfo("bow", INT_MAX).get("itemValue").asInt(), INT_MAX);
    EXPECT_EQ(tomeOfKnowledge::getWeaponInfo("bow", INT_MAX).get("itemLevel").asInt(), INT_MAX);
    EXPECT_EQ(tomeOfKnowledge::getArmourInfo("breastplate", INT_MAX).get("itemValue").asInt(), INT_MAX);
    EXPECT_EQ(tomeOfKnowledge::getLanceDamage(INT_MAX), INT_MAX);
}

TEST_F(WeaponArmourTest, UnknownWeaponKindTracesAndStillBuildsARecord) {
    TraceCapture trace;
    const Value w = tomeOfKnowledge::getWeaponInfo("spoon", 2);
    EXPECT_TRUE(trace.any("spoon"));
    // With no name table for the kind, the record takes the kind itself, capitalised, as its name.
    EXPECT_EQ(w.get("itemName").asString(), "Spoon");
    EXPECT_EQ(w.get("damage").asInt(), 14);  // 2 × 2 × 2.2 = 8.8, up to 9, plus 5
}

TEST_F(WeaponArmourTest, LanceRecordFollowsThePlayersLanceAndTheTavern) {
    struct Case {
        std::optional<int> lance;  // nothing: no knight
        const char* screen;
        const char* description;
        int value;
        int level;
    };
    // The tavern offers the lance one grade above the player's: grade 1 there shows the 6 damage
    // of grade 2. Without a knight the grade is 1. The value is 15 gold per point of damage, so 13
    // gives 195, and the level rises by 7 per grade from 1.
    const Case cases[] = {
        {std::nullopt, "TownMenu", "Does 3 damage to armour.", 45, 1},
        {1, "TownMenu", "Does 3 damage to armour.", 45, 1},
        {1, "TavernMenu", "Does 6 damage to armour.", 90, 8},
        {3, "ArmouryMenu", "Does 13 damage to armour.", 195, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        gld::Knights::install(gld::testsupport::knightsAnswering([&c](std::string_view field) -> std::optional<Value> {
            if (field != "lance" || !c.lance) return std::nullopt;
            return Value(*c.lance);
        }));
        // The menu name must be set before the query, because the record is worked out from it at
        // that moment.
        gld::GlobalVars::currentMenuName = c.screen;
        const Value r = tomeOfKnowledge::getItemInfo("jousting", 1, 2);
        EXPECT_EQ(r.get("invType").asString(), "jousting");
        EXPECT_EQ(r.get("itemName").asString(), "Lance");
        EXPECT_EQ(r.get("subType").asString(), "lance");
        EXPECT_TRUE(r.get("consumable").asBool());
        EXPECT_EQ(r.get("currentQty").asInt(), 2);
        EXPECT_EQ(r.get("description").asString(), c.description);
        EXPECT_EQ(r.get("itemValue").asInt(), c.value);
        EXPECT_EQ(r.get("itemLevel").asInt(), c.level);
    }
}

TEST_F(WeaponArmourTest, JoustingNumberWithoutEntryIsNothing) {
    // Only number 1 is tried with an entry in these tests; 0, 2 and -1 must all give the empty
    // record, which keeps the number asked for.
    for (int n : {0, 2, -1}) {
        const Value r = tomeOfKnowledge::getJoustingItemInfo(n);
        EXPECT_EQ(r.get("itemNum").asInt(), n);
        EXPECT_EQ(r.get("itemName").asString(), "Nothing");
        EXPECT_EQ(r.get("subType").asString(), "misc");
        EXPECT_EQ(r.get("description").asString(), "Empty.");
        EXPECT_EQ(r.get("flavourText").asString(), "None");
        EXPECT_FALSE(r.get("consumable").asBool());
        EXPECT_FALSE(r.get("wearable").asBool());
        EXPECT_EQ(r.get("maxQty").asInt(), 1);
        EXPECT_EQ(r.get("itemLevel").asInt(), 1);
        // Asks whether the member exists, since a price of 0 would be a different answer from
        // having no price.
        EXPECT_FALSE(r.has("itemValue"));
    }
}

}  // namespace
