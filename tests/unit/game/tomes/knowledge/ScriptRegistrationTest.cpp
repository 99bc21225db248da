/*
 * Reaches tomeOfKnowledge the way a script does, looking up functions and table roots in the
 * registry by their string names. Functions take a list of Values and return a Value, and
 * arguments that do not fit must surface as ScriptArgumentError.
 */
#include <gtest/gtest.h>

#include "game/tomes/tomeOfKnowledge.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

using gld::ScriptRegistry;
using gld::Value;

namespace {

TEST(TomeOfKnowledgeScriptTest, QueriesAndTablesAreReachableByName) {
    // The tables are built before the root is read, since the checks below look at their contents.
    gld::tomeOfKnowledge::setupTome();
    gld::registerTomeOfKnowledgeScript();
    ScriptRegistry& reg = ScriptRegistry::instance();

    auto weapon = reg.function("tomeOfKnowledge.getWeaponInfo");
    // ASSERT ends the test here if the name is not found, so the empty result is never
    // dereferenced below.
    ASSERT_TRUE(weapon);
    EXPECT_EQ((*weapon)({Value("sword"), Value(2)}).get("damage").asInt(), 15);

    auto title = reg.function("tomeOfKnowledge.getRankTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)({Value(10), Value(true), Value(false)}).asString(), "Realm Zuvuze");

    auto item = reg.function("tomeOfKnowledge.getItemInfo");
    ASSERT_TRUE(item);
    EXPECT_EQ((*item)({Value("battle"), Value(317), Value(3)}).get("currentQty").asInt(), 3);

    auto root = reg.root("tomeOfKnowledge");
    ASSERT_TRUE(root);
    const Value tables = root->get();
    EXPECT_EQ(tables.get("foodsArray").length(), 52u);
    EXPECT_EQ(tables.get("maxHelmets").asInt(), 25);
    EXPECT_EQ(reg.root("Effects")->get().get("CHARGE_UP").asString(), "charge_up");
    EXPECT_EQ(reg.root("SpecialItems")->get().get("SCROLL_OF_KINGS").asInt(), 317);
    EXPECT_EQ(reg.root("Entourage")->get().get("GLADIATOR").asInt(), 12);
}

TEST(TomeOfKnowledgeScriptTest, WrongArgumentsAreScriptErrors) {
    gld::registerTomeOfKnowledgeScript();
    auto weapon = ScriptRegistry::instance().function("tomeOfKnowledge.getWeaponInfo");
    ASSERT_TRUE(weapon);
    // The three calls swap the argument types, leave out the grade, and pass 2 to the power 40,
    // which does not fit a 32-bit int.
    EXPECT_THROW((*weapon)({Value(2), Value("sword")}), gld::ScriptArgumentError);
    EXPECT_THROW((*weapon)({Value("sword")}), gld::ScriptArgumentError);
    EXPECT_THROW((*weapon)({Value("sword"), Value(std::int64_t{1} << 40)}), gld::ScriptArgumentError);
}

}  // namespace
