/*
 * Checks the static tables of tomeOfKnowledge and the readers built on them: sizes, end values,
 * lookups by composed name, numerals and texts. The tables are shared by the whole suite and must
 * be filled by setupTome before they are read, so the fixture does that once. Readers given an
 * index outside a table are expected to return a usable value and leave a trace, which the cases
 * observe through TraceCapture. The last case covers the stat and state ids of Effects.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <set>
#include <string>

#include "support/TraceCapture.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"

using gld::Effects;
using gld::tomeOfKnowledge;
using gld::Value;

namespace {

class TablesTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the cases share one set of tables and must leave them as they
    // found them.
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }
};

TEST_F(TablesTest, TableSizes) {
    EXPECT_EQ(tomeOfKnowledge::skinColors.size(), 31u);
    EXPECT_EQ(tomeOfKnowledge::hairColors.size(), 30u);
    EXPECT_EQ(tomeOfKnowledge::horseSkinColors.size(), 7u);
    EXPECT_EQ(tomeOfKnowledge::horseSkinColorNames.size(), 7u);
    // The numeral is found by using the number itself as index, so 0 to 50 takes 51 entries.
    EXPECT_EQ(tomeOfKnowledge::romanNumeralsArray.size(), 51u);
    EXPECT_EQ(tomeOfKnowledge::honoursGood.size(), 28u);
    EXPECT_EQ(tomeOfKnowledge::honoursEvil.size(), 28u);
    EXPECT_EQ(tomeOfKnowledge::hungerArray.size(), 11u);
    EXPECT_EQ(tomeOfKnowledge::fatigueArray.size(), 11u);
    EXPECT_EQ(tomeOfKnowledge::foodsArray.size(), 52u);
    EXPECT_EQ(tomeOfKnowledge::fishArray.size(), 18u);
    EXPECT_EQ(tomeOfKnowledge::fishSizesArray.size(), 7u);
    EXPECT_EQ(tomeOfKnowledge::helmetsShowingFacialHair.size(), 13u);
    // Eleven names cover grade 0, the state without equipment, and grades 1 to 10.
    for (const auto* names : {&tomeOfKnowledge::swordNames, &tomeOfKnowledge::axeNames, &tomeOfKnowledge::clubNames,
                              &tomeOfKnowledge::bowNames, &tomeOfKnowledge::armourNames, &tomeOfKnowledge::shieldNames,
                              &tomeOfKnowledge::helmetNames})
        EXPECT_EQ(names->size(), 11u);
    EXPECT_EQ(tomeOfKnowledge::lanceNames.size(), 2u);
    // The tone repeated at 27 and 28, and the ends of each colour table.
    EXPECT_EQ(tomeOfKnowledge::skinColors[27], tomeOfKnowledge::skinColors[28]);
    EXPECT_EQ(tomeOfKnowledge::skinColors.back(), 0x2D170Eu);
    EXPECT_EQ(tomeOfKnowledge::hairColors.back(), 0x000000u);
    EXPECT_EQ(tomeOfKnowledge::getHorseSkinColorName(3), "black");
    EXPECT_EQ(tomeOfKnowledge::getHorseSkinColor(3), 0x282116u);
}

TEST_F(TablesTest, PartCountsByBuiltName) {
    // The lookup capitalises the name and puts it between "max" and "s": "dragon" becomes
    // "maxDragons". "Club" is already capitalised and must work as well.
    const std::pair<const char*, int> cases[] = {
        {"helmet", 25}, {"breastplate", 25}, {"shoulderguard", 10}, {"boot", 10},      {"gauntlet", 10},
        {"shield", 10}, {"cape", 10},        {"greave", 10},        {"shinguard", 10}, {"sword", 10},
        {"axe", 10},    {"hair", 0},  // "maxHair" is not reached by a built name
        {"weapon", 41}, {"eye", 13},         {"mouth", 15},         {"feature", 20},   {"Club", 10},
    };
    for (const auto& [name, count] : cases) {
        TraceCapture quiet;
        EXPECT_EQ(tomeOfKnowledge::maxCount(name), count) << name;
    }
    TraceCapture trace;
    // An unknown part counts as 0, and the trace shows the composed name that was not found.
    EXPECT_EQ(tomeOfKnowledge::maxCount("dragon"), 0);
    EXPECT_TRUE(trace.any("maxDragons"));
    EXPECT_EQ(tomeOfKnowledge::partCounts().size(), 20u);
    EXPECT_EQ(tomeOfKnowledge::partCounts().at("maxAxes"), 10);
}

TEST_F(TablesTest, ItemInfoFindsTheOperationByBuiltName) {
    // The category selects the operation, but it is not always the invType written in the record:
    // "buff" yields "skill".
    const std::pair<const char*, const char*> cases[] = {
        {"battle", "battle"}, {"buff", "skill"}, {"entourage", "entourage"}, {"jousting", "jousting"}};
    for (const auto& [category, invType] : cases) {
        const Value r = tomeOfKnowledge::getItemInfo(category, 1, 4);
        EXPECT_EQ(r.get("invType").asString(), invType) << category;
        EXPECT_EQ(r.get("itemNum").asInt(), 1);
    }
    EXPECT_EQ(tomeOfKnowledge::itemInfoOperations().size(), 4u);

    TraceCapture trace;
    // An unknown category still gives a record, named "Nothing" and carrying the requested
    // quantity, so callers can read its members as usual.
    const Value odd = tomeOfKnowledge::getItemInfo("potato", 3, 2);
    EXPECT_TRUE(trace.any("getPotatoItemInfo"));
    EXPECT_EQ(odd.get("itemName").asString(), "Nothing");
    EXPECT_EQ(odd.get("currentQty").asInt(), 2);
}

TEST_F(TablesTest, RomanNumerals) {
    const std::pair<int, const char*> cases[] = {{0, "0"},     {1, "I"},     {4, "IV"},   {9, "IX"},
                                                 {14, "XIV"},  {16, "XVI"},  {19, "XIX"}, {40, "XL"},
                                                 {44, "XLIV"}, {49, "XLIX"}, {50, "L"}};
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(tomeOfKnowledge::romanNumeralsArray[static_cast<std::size_t>(n)], text) << n;
        // The table and the function must give the same text throughout 0 to 50.
        EXPECT_EQ(tomeOfKnowledge::getRomanNumeral(n), text) << n;
    }
    TraceCapture trace;
    // Beyond the table the numeral is composed: 1994 is M, CM, XC, IV. Numbers below 0 read "0",
    // and those too large stop at 3999, MMMCMXCIX. These four calls leave four trace lines.
    EXPECT_EQ(tomeOfKnowledge::getRomanNumeral(51), "LI");
    EXPECT_EQ(tomeOfKnowledge::getRomanNumeral(1994), "MCMXCIV");
    EXPECT_EQ(tomeOfKnowledge::getRomanNumeral(-2), "0");
    EXPECT_EQ(tomeOfKnowledge::getRomanNumeral(INT_MAX), "MMMCMXCIX");
    EXPECT_EQ(trace.lines.size(), 4u);
}

TEST_F(TablesTest, WordTablesReadTheNearestEndOutsideTheirRange) {
    struct Case {
        // A plain function pointer lets one loop drive all the word readers.
        std::string (*read)(int);
        int index;
        const char* word;
        bool traced;
    };
    // Indexes outside a table read its nearest end and are traced: honour 40 gives the entry at
    // 27. An index inside the table is not traced, even when its word is empty, as for fish size
    // 1.
    const Case cases[] = {
        {tomeOfKnowledge::getHungerWord, 10, "full", false},
        {tomeOfKnowledge::getHungerWord, 0, "starving", false},
        {tomeOfKnowledge::getHungerWord, 11, "full", true},
        {tomeOfKnowledge::getHungerWord, -1, "starving", true},
        {tomeOfKnowledge::getFatigueWord, 6, "a little tired", false},
        {tomeOfKnowledge::getFatigueWord, 12, "wide awake", true},
        {tomeOfKnowledge::getHonourGood, 27, "Good Incarnate", false},
        {tomeOfKnowledge::getHonourGood, 40, "Good Incarnate", true},
        {tomeOfKnowledge::getHonourEvil, 26, "Demonic", false},
        {tomeOfKnowledge::getHonourEvil, -3, "Disagreeable", true},
        {tomeOfKnowledge::getFood, 52, "roasted peacock and apple sauce", true},
        {tomeOfKnowledge::getFish, 12, "salmon", false},
        {tomeOfKnowledge::getFishSize, 6, "an impressive", false},
        {tomeOfKnowledge::getFishSize, 1, "", false},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        EXPECT_EQ(c.read(c.index), c.word) << c.index;
        EXPECT_EQ(!trace.lines.empty(), c.traced) << c.index;
    }
    // Fatigue from 65 % upwards reads "wide awake".
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(tomeOfKnowledge::getFatigueWord(i), "wide awake");
    TraceCapture quiet;
    // Colours follow the same rule: 99 reads the last skin tone and -1 the first hair colour.
    EXPECT_EQ(tomeOfKnowledge::getSkinColor(99), 0x2D170Eu);
    EXPECT_EQ(tomeOfKnowledge::getHairColor(-1), 0xA17B15u);
}

TEST_F(TablesTest, HelmetsThatShowTheBeard) {
    const std::set<int> showing{0, 1, 2, 3, 4, 6, 7, 11, 13, 15, 18, 21, 24};
    // Starts below zero, so a negative helmet number must answer false and not be used as an
    // index.
    for (int h = -1; h <= 26; ++h) EXPECT_EQ(tomeOfKnowledge::helmetShowsFacialHair(h), showing.count(h) == 1) << h;
}

TEST_F(TablesTest, DishTableForms) {
    const auto& foods = tomeOfKnowledge::foodsArray;
    ASSERT_EQ(foods.size(), 52u);
    // The first five entries hold the same dish. The set below starts at index 4 to count it once,
    // giving 52 - 4 = 48 distinct dishes.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(foods[static_cast<std::size_t>(i)], foods[0]);
    // Apart from the house dish, every dish is its own.
    const std::set<std::string> distinct(foods.begin() + 4, foods.end());
    EXPECT_EQ(distinct.size(), 48u);
    EXPECT_EQ(foods[5], "beef marrow fritters");
    EXPECT_EQ(foods[14], "cold bread and water");
    EXPECT_EQ(foods[32], "four and twenty blackbirds, baked in a pie");
    EXPECT_EQ(foods[51], "roasted peacock and apple sauce");
    EXPECT_TRUE(distinct.count("a ploughman's lunch"));
    EXPECT_TRUE(distinct.count("humble pie"));
    // Each reads after "Enjoy your": lower case, no full stop of its own.
    for (const auto& dish : foods) {
        ASSERT_FALSE(dish.empty());
        // The cast matters because islower is undefined for negative values, which a plain char
        // can hold.
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(dish[0]))) << dish;
        EXPECT_NE(dish.back(), '.') << dish;
    }
}

TEST_F(TablesTest, FlavourTextsAreWrittenForEveryItem) {
    std::set<std::string> texts;
    for (int n = 1; n <= 317; ++n) {
        const Value r = tomeOfKnowledge::getBattleItemInfo(n);
        // Item numbers have gaps, and a number without an entry yields "Nothing", whose text is
        // not checked.
        if (r.get("itemName").asString() == "Nothing") continue;
        const std::string text = r.get("flavourText").asString();
        EXPECT_NE(text, "None.") << n;
        EXPECT_EQ(text.back(), '.') << n;
        texts.insert(text);
    }
    // The set counts distinct texts, so an item that traded its own text for a copy of another's
    // would lower the total.
    EXPECT_EQ(texts.size(), 43u);
}

TEST_F(TablesTest, SecondSetupRebuildsTheSameTables) {
    // These are copies, so the second setup cannot change the expected values. A setup that
    // appended without clearing would leave 104 dishes and fail.
    const auto foods = tomeOfKnowledge::foodsArray;
    const auto numerals = tomeOfKnowledge::romanNumeralsArray;
    const auto swords = tomeOfKnowledge::swordNames;
    tomeOfKnowledge::setupTome();
    EXPECT_EQ(tomeOfKnowledge::foodsArray, foods);
    EXPECT_EQ(tomeOfKnowledge::romanNumeralsArray, numerals);
    EXPECT_EQ(tomeOfKnowledge::swordNames, swords);
}

TEST(EffectsTest, IdsAreTheRecordFieldNames) {
    // Comparing as sets ignores the order of the ids but catches one that is added, dropped or
    // renamed.
    const std::set<std::string_view> stats(Effects::statIds.begin(), Effects::statIds.end());
    EXPECT_EQ(stats,
              (std::set<std::string_view>{"strength", "agility", "wits", "vitality", "critChance", "fireworkAvoidance",
                                          "currentHealth", "maxHealth", "currentStamina", "maxStamina", "luck"}));
    const std::set<std::string_view> states(Effects::stateIds.begin(), Effects::stateIds.end());
    EXPECT_EQ(states, (std::set<std::string_view>{"lucky", "enraged", "terrified", "asleep", "giant", "shrink",
                                                  "cannot_move", "cannot_jump", "charge_up"}));
    // NONE marks the absence of an effect, so it must not pass as a stat or as a state.
    EXPECT_FALSE(Effects::isStatId(Effects::NONE));
    EXPECT_FALSE(Effects::isStateId(Effects::NONE));
}

}  // namespace
