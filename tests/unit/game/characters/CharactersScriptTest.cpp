// The records as scripts reach them: the constructors, the operations as methods, the id roots.
#include "CharacterTestSupport.h"
#include "game/characters/CharactersScript.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using testing::CharacterTest;

// Drives the character and horse records only through the script registry, by class and method
// name and with Value arguments, as a script would. Each test starts from a cleared registry
// holding just what registerCharactersScript adds. construct and call look up a name, report it if
// it is absent and otherwise pass the arguments straight on, so argument errors reach the test as
// exceptions. Results are read back through Value fields or compared with the current player in
// GlobalVars.
class CharactersScript : public CharacterTest {
protected:
    // The base set-up comes first because constructing records needs the tomes and seams it
    // installs. Clearing before registering keeps earlier entries from answering a lookup.
    void SetUp() override {
        CharacterTest::SetUp();
        ScriptRegistry::instance().clear();
        registerCharactersScript();
    }
    // The registry is one shared instance that outlives the test, so the entries are removed for
    // whichever test runs next.
    void TearDown() override {
        ScriptRegistry::instance().clear();
        CharacterTest::TearDown();
    }

    static Value construct(const std::string& cls, const std::vector<Value>& args) {
        const auto ctor = ScriptRegistry::instance().constructor(cls);
        EXPECT_TRUE(ctor) << cls;
        // EXPECT_TRUE does not end the function, so a missing constructor must not be called; an
        // empty Value goes back instead.
        return ctor ? (*ctor)(args) : Value();
    }
    static Value call(const Value& self, const std::string& method, const std::vector<Value>& args = {}) {
        // The class comes from the object itself, so call() cannot pair a method with the wrong
        // kind of record. A value that is no reference looks up "?" and is reported as missing.
        const std::string cls = self.isRef() ? self.ref()->className() : "?";
        const auto m = ScriptRegistry::instance().method(cls, method);
        EXPECT_TRUE(m) << cls << "." << method;
        return m ? (*m)(self, args) : Value();
    }
};

TEST_F(CharactersScript, TheConstructorMakesRecordsAsTheGameDoes) {
    const Value knight = construct("CharacterObject", {Value(true), Value("Percival"), Value(1), Value(false)});
    ASSERT_TRUE(knight.isRef());
    // The script holds the very object the game uses, not a copy. The cast only brings both
    // pointers to one type for the comparison.
    EXPECT_EQ(knight.ref(), std::static_pointer_cast<ValueObject>(GlobalVars::myCharacterObject));
    EXPECT_EQ(knight.get("characterName").toString(), "Percival");

    const Value opponent = construct("CharacterObject", {Value(false), Value(""), Value(1), Value(true)});
    EXPECT_EQ(opponent.get("isPlayer").asBool(), false);
    // Making an opponent must not displace the current player.
    EXPECT_EQ(knight.ref(), std::static_pointer_cast<ValueObject>(GlobalVars::myCharacterObject));
    EXPECT_TRUE(opponent.get("horseObject").isRef());
    EXPECT_EQ(opponent.get("horseObject").get("horseType").toString(), "Charger");

    // Every argument has its default.
    const Value plain = construct("CharacterObject", {});
    EXPECT_EQ(plain.get("isPlayer").asBool(), true);
    EXPECT_EQ(plain.get("characterName").toString(), "");
    EXPECT_EQ(construct("HorseObject", {}).get("speed").toInt(), 20);
}

TEST_F(CharactersScript, OperationsAreMethodsOfTheRecord) {
    // Level and randomize are left out here, so their defaults are used along the way.
    const Value k = construct("CharacterObject", {Value(true), Value("Percival")});
    call(k, "addXP", {Value(10000)});
    // 10000 is far beyond the 200 a new knight needs, yet one call raises him a single level.
    EXPECT_EQ(k.get("characterLevel").toInt(), 2);
    call(k, "addGold", {Value(50)});
    EXPECT_EQ(k.get("gold").toInt(), 50);
    EXPECT_EQ(call(k, "changeLuck", {Value(-3)}).toInt(), -3);
    // A change of 0 leaves hunger alone and so serves to ask for the word that describes it.
    EXPECT_EQ(call(k, "changeHunger", {Value(0)}).toString(), "full");
    EXPECT_EQ(call(k, "hasEquippedItem", {Value("entourage"), Value(1)}).toInt(), 1);
    call(k, "addInvItem", {Value("battle"), Value(3), Value(2)});
    EXPECT_EQ(call(k, "hasInvItem", {Value("battle"), Value(3)}).toInt(), 2);
    // The native list of item numbers has to arrive as a script array, here holding only the
    // squire.
    EXPECT_EQ(toJson(call(k, "getAllEquippedItems", {Value("entourage")})), "[1]");
    // True means that the hit reached his health; this knight wears no armour to take it.
    EXPECT_EQ(call(k, "takeDamage", {Value(5)}).asBool(), true);
    call(k, "rejuvinate");
    EXPECT_EQ(k.get("currentHealth").toInt(), k.get("maxHealth").toInt());
    EXPECT_EQ(call(k, "getBestStat").toString(), "strength");
    EXPECT_EQ(call(k, "getTitle", {Value(true), Value(false)}).toString(), "Hedge Zuvuze");
    call(k, "getCurrentStats", {Value(true)});

    // A stored record restores through the script too.
    Value stored = Value::object();
    // Only two fields are given, so loading also has to accept a partial record.
    stored.set("characterID", Value(77));
    stored.set("characterName", Value("Bors"));
    call(k, "loadVariables", {stored});
    EXPECT_EQ(k.get("characterName").toString(), "Bors");

    const Value h = construct("HorseObject", {});
    call(h, "randomizeHorse");
    EXPECT_EQ(h.get("characterLevel").toInt(), 1);
}

// Wrong types, missing arguments and numbers out of range all raise the same error and are not
// converted silently. 1e12 is a valid number but does not fit a 32-bit integer, and "yes" is not
// taken as true.
TEST_F(CharactersScript, BadArgumentsAreScriptErrors) {
    const Value k = construct("CharacterObject", {});
    EXPECT_THROW(call(k, "addXP", {Value("lots")}), ScriptArgumentError);
    EXPECT_THROW(call(k, "addXP", {}), ScriptArgumentError);
    EXPECT_THROW(call(k, "addXP", {Value(1e12)}), ScriptArgumentError);
    EXPECT_THROW(call(k, "randomizeItems", {Value(1)}), ScriptArgumentError);
    EXPECT_THROW(construct("CharacterObject", {Value("yes")}), ScriptArgumentError);
    // Fetched directly, because call() would choose the class from the object and never hand this
    // method a foreign one.
    const auto addXP = ScriptRegistry::instance().method("CharacterObject", "addXP");
    ASSERT_TRUE(addXP);
    EXPECT_THROW((*addXP)(Value(3), {Value(1)}), ScriptArgumentError);
    // A horse is a reference as well, so the method must check the type of the record and not just
    // that there is one.
    EXPECT_THROW((*addXP)(construct("HorseObject", {}), {Value(1)}), ScriptArgumentError);
}

TEST_F(CharactersScript, TheIdVocabulariesAreRoots) {
    auto& reg = ScriptRegistry::instance();
    struct Case {
        const char* root;
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"Eyes", "SUSPICIOUS", "13"},
        {"Mouth", "RASPBERRY_B", "15"},
        {"SkillNames", "DIRE_FART", "\"direfart\""},
        {"BattleTypes", "JOUSTING", "\"jousting\""},
    };
    for (const Case& c : cases) {
        // A root is looked up by name and may be absent, so it is asserted before its object is
        // read.
        const auto root = reg.root(c.root);
        ASSERT_TRUE(root) << c.root;
        EXPECT_EQ(toJson(root->get().get(c.name)), c.json);
    }
    // Functions of a root are registered under the full dotted name, apart from the root object.
    const auto eye = reg.function("Eyes.getRandomEye");
    ASSERT_TRUE(eye);
    const int e = static_cast<int>((*eye)({}).toInt());
    // The draw is random, so only its limits are checked; the upper one equals SUSPICIOUS.
    EXPECT_GE(e, 1);
    EXPECT_LE(e, 13);
    EXPECT_TRUE(reg.function("Mouth.getRandomMouth"));
}

TEST_F(CharactersScript, ARecordIsAReferenceAndNoRecordIsNull) {
    EXPECT_TRUE(characterValue(nullptr).isNull());
    const auto k = newKnight();
    Value v = characterValue(k);
    v.set("gold", Value(12.9));  // stores go through the field table
    // The write through v reaches k itself, and the field table cuts 12.9 to the whole number the
    // field holds.
    EXPECT_EQ(k->gold, 12);
}

}  // namespace
}  // namespace gld
