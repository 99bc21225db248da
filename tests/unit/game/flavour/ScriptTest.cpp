/*
 * Checks the flavour functions as scripts reach them, by name through the single ScriptRegistry.
 * registerFlavourScript must run before any lookup, so each test calls it first and can run alone
 * or in any order; repeated registration has to work. The tests then cover plain functions,
 * argument errors, a class with constructor and methods, and the lists as readable roots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlavourTestSupport.h"
#include "game/flavour/FlavourScript.h"
#include "game/flavour/tomeOfInsults.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

using gld::ScriptArgumentError;
using gld::ScriptRegistry;
using gld::Value;
using namespace flavourtest;

namespace {

Value call(const char* name, std::vector<Value> args = {}) {
    auto fn = ScriptRegistry::instance().function(name);
    // A missing name throws a plain runtime_error, which EXPECT_THROW for ScriptArgumentError does
    // not accept. A misspelt or unregistered name therefore cannot pass as a wrong argument.
    if (!fn) throw std::runtime_error(std::string("not registered: ") + name);
    return (*fn)(args);
}

TEST(FlavourScriptTest, OperationsAreReachableByTheirModulesNames) {
    gld::registerFlavourScript();
    // Three arguments are enough; the descent and the horse flag may be left out, as the next call
    // shows by giving them.
    EXPECT_TRUE(call("tomeOfCharacterNames.random_name", {Value(45), Value(false), Value(false)}).isString());
    EXPECT_TRUE(call("tomeOfCharacterNames.random_name", {Value(1), Value(false), Value(false), Value(""), Value(true)})
                    .isString());
    EXPECT_TRUE(call("tomeOfNicknames.getNickname", {Value("wits")}).isString());
    EXPECT_TRUE(call("tomeOfNicknames.getNickname", {Value("luck"), Value(true)}).isString());
    // The empty result of getNickname reaches the script as undefined, not as an empty string or
    // an error.
    EXPECT_TRUE(call("tomeOfNicknames.getNickname", {Value("luck")}).isUndefined());
    for (const char* name : {"tomeOfInsults.getInsult", "tomeOfInsults.getCompliment", "tomeOfInsults.getDream",
                             "tomeOfInsults.getDreamPrefix", "tomeOfFascinatingFacts.getRandomFact"})
        EXPECT_FALSE(call(name).asString().empty()) << name;

    // The script's call draws exactly as the game's does.
    reseed(77);
    const std::string direct = gld::tomeOfInsults::getInsult();
    reseed(77);
    EXPECT_EQ(call("tomeOfInsults.getInsult").asString(), direct);
}

TEST(FlavourScriptTest, WrongArgumentsAreScriptErrors) {
    gld::registerFlavourScript();
    // The suffix flag is missing here. In the next two calls a level given as text is not
    // converted, and 2 to the 40th, which does not fit a 32-bit int, is refused instead of being
    // cut down.
    EXPECT_THROW(call("tomeOfCharacterNames.random_name", {Value(5), Value(true)}), ScriptArgumentError);
    EXPECT_THROW(call("tomeOfCharacterNames.random_name", {Value("5"), Value(true), Value(true)}), ScriptArgumentError);
    EXPECT_THROW(call("tomeOfCharacterNames.random_name", {Value(std::int64_t{1} << 40), Value(true), Value(true)}),
                 ScriptArgumentError);
    EXPECT_THROW(call("tomeOfNicknames.getNickname", {Value(3)}), ScriptArgumentError);
    // An argument too many is an error as well, since getDream takes none.
    EXPECT_THROW(call("tomeOfInsults.getDream", {Value(1)}), ScriptArgumentError);
}

TEST(FlavourScriptTest, WordFilterIsMadeAndCalledLikeAClass) {
    gld::registerFlavourScript();
    ScriptRegistry& reg = ScriptRegistry::instance();
    auto make = reg.constructor("BadWords");
    auto check = reg.method("BadWords", "checkForBadWords");
    auto mask = reg.method("BadWords", "replaceWithAsterisks");
    // The three lookups are dereferenced below, so the test must stop here if one of them found
    // nothing.
    ASSERT_TRUE(make && check && mask);
    const Value filter = (*make)({});
    EXPECT_EQ((*check)(filter, {Value("Sir Robin"), Value(true)}).asString(), "");
    // With true the same text gave an empty string; with false the answer is the text in lower
    // case with the matched word starred, so "Robin" comes back as "robin".
    EXPECT_EQ((*check)(filter, {Value("Sir Robin"), Value(false)}).asString(), "*** robin");
    // This method respects case: "sir" is masked while "SIR" stays as it is.
    EXPECT_EQ((*mask)(filter, {Value("sir SIR")}).asString(), "*** SIR");
    EXPECT_THROW((*check)(Value("not a filter"), {Value("x"), Value(true)}), ScriptArgumentError);
    EXPECT_THROW((*check)(filter, {Value("x")}), ScriptArgumentError);
}

TEST(FlavourScriptTest, ListsAreReadableRoots) {
    gld::registerFlavourScript();
    ScriptRegistry& reg = ScriptRegistry::instance();
    // An unknown root throws, while an unknown field turns into a default Value and is left for
    // the check that reads it.
    const auto field = [&](const char* root, const char* name) {
        auto r = reg.root(root);
        if (!r) throw std::runtime_error(std::string("no root ") + root);
        const Value v = r->get();
        return v.ref()->getField(name).value_or(Value());
    };
    // Index 9 is the tenth title, the one that prefixFor gives at level 99.
    EXPECT_EQ(field("tomeOfCharacterNames", "prefixes").at(9).asString(), "Grail Zuvuze");
    EXPECT_EQ(field("tomeOfCharacterNames", "horseNames").length(), 401u);
    EXPECT_EQ(field("tomeOfNicknames", "bizarre").length(), 155u);
    EXPECT_EQ(field("tomeOfInsults", "dreamPrefixes").length(), 13u);
    EXPECT_EQ(field("tomeOfFascinatingFacts", "facts").length(), 143u);
    // The stored total must agree with the length of facts, so both numbers change together when a
    // fact is added.
    EXPECT_EQ(field("tomeOfFascinatingFacts", "totalFacts").asInt(), 143);
}

}  // namespace
