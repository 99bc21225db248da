/*
 * Checks tables that bind names to the members of C++ records, and the saving, restoring and
 * listing built on them. Squire and its nested Steed supply static tables that the calls inherited
 * from FieldRecord work through. A stored Value is converted to the member's own type, and most
 * results are compared as JSON text, which also fixes the field order. The Reflection tests list
 * such tables by name or by value, and do the same for StaticTable, which binds globals and
 * constants instead of members.
 */
#include "platform/values/FieldTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/values/FieldRecord.h"
#include "platform/values/Json.h"
#include "platform/values/Reflection.h"
#include "platform/values/StaticTable.h"

namespace gld {
namespace {

// A small record nested in another, in the shape of the game's knight and horse records.
class Steed : public FieldRecord<Steed> {
public:
    static const FieldTable<Steed>& fieldTable();
    std::string steedName = "Dobbin";
    std::int32_t level = 1;
    double health = 100;
};

// The defaults are part of the expected texts below, so changing one, or adding a field, means
// changing those texts too.
class Squire : public FieldRecord<Squire> {
public:
    static const FieldTable<Squire>& fieldTable();
    std::uint32_t squireID = 0;
    std::string squireName;
    // Keeps null apart from empty text: storing null reads back as null, storing "" as "".
    std::optional<std::string> nickname;
    std::int32_t gold = 0;
    double hunger = 10;
    bool isAlive = true;
    Value pack = Value::array();
    Value notes = Value::null();
    std::shared_ptr<Steed> steed;
    // An ordinary member that the table registers as a constant, so setField refuses it and
    // saveFields leaves it out.
    std::int32_t born = 1066;
    double speed() const { return hunger * 2; }
};

// The table is built on the first call and then shared by reference. The order of the calls in the
// chain is the order of the saved members.
const FieldTable<Steed>& Steed::fieldTable() {
    static const FieldTable<Steed> t = FieldTable<Steed>("Steed")
                                           .field("steedName", &Steed::steedName)
                                           .field("level", &Steed::level)
                                           .field("health", &Steed::health);
    return t;
}

// Kinds of entry behave differently. A field or list is saved and restored; constants and
// accessors are reached by name but not saved. list() accepts an array or null and refuses other
// values. A null getter makes an accessor write-only, a null setter read-only.
const FieldTable<Squire>& Squire::fieldTable() {
    static const FieldTable<Squire> t =
        FieldTable<Squire>("Squire")
            .field("squireID", &Squire::squireID)
            .field("squireName", &Squire::squireName)
            .field("nickname", &Squire::nickname)
            .field("gold", &Squire::gold)
            .field("hunger", &Squire::hunger)
            .field("isAlive", &Squire::isAlive)
            .list("pack", &Squire::pack)
            .field("notes", &Squire::notes)
            .field("steed", &Squire::steed)
            .constant("born", &Squire::born)
            .constant("MOTTO", Value("Onwards"))
            .accessor(
                "speed", [](const Squire& s) { return Value(s.speed()); }, nullptr)
            .accessor(
                "goldText", [](const Squire& s) { return Value(std::to_string(s.gold)); },
                [](Squire& s, const Value& v) {
                    s.gold = static_cast<std::int32_t>(v.toInt());
                    return true;
                })
            .accessor("reset", nullptr, [](Squire& s, const Value&) {
                // The value passed in is ignored, so even an undefined one triggers the reset.
                s.gold = 0;
                return true;
            });
    return t;
}

// Collects trace lines for as long as it lives. The sink captures this, so the object must stay
// where it was built, and nested logs must end in reverse order for the right sink to come back.
class TraceLog {
public:
    TraceLog() {
        // Copies the text into a string, since the view need not outlive the call.
        old_ = Trace::setSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // Runs before the members are destroyed, so the sink is gone before the list it writes to.
    ~TraceLog() { Trace::setSink(old_); }
    std::vector<std::string> lines;

private:
    Trace::Sink old_;
};

TEST(FieldTable, SavesEveryFieldInDeclarationOrder) {
    Squire s;
    s.squireID = 7;
    s.squireName = "Wat";
    s.steed = std::make_shared<Steed>();
    s.pack.push(Value("rope"));
    // Neither born, MOTTO nor the accessors appear, as they are not stored state.
    EXPECT_EQ(toJson(s.saveFields()),
              R"({"squireID":7,"squireName":"Wat","nickname":null,"gold":0,"hunger":10,"isAlive":true,)"
              R"("pack":["rope"],"notes":null,"steed":{"steedName":"Dobbin","level":1,"health":100}})");
    // The nested record is stored as a plain object, not as a reference to the live one.
    EXPECT_TRUE(s.saveFields().get("steed").isObject());
}

TEST(FieldTable, StoresByNameTruncateAndWrapAsTheGameDoes) {
    struct Case {
        const char* field;
        Value in;
        const char* stored;  // the field read back, as JSON
    };
    // The member's type decides the conversion. 2147483648 wraps to -2147483648 in the signed
    // gold, and -1 becomes 4294967295 in the unsigned squireID. For the double hunger, null gives
    // 0 but an undefined value gives NaN, written as quoted text. The text "false" makes isAlive
    // true because it is not empty.
    const Case cases[] = {
        {"gold", Value(3.99), "3"},
        {"gold", Value(-3.99), "-3"},
        {"gold", Value(2147483648.0), "-2147483648"},
        {"gold", Value("12"), "12"},
        {"gold", Value("12.00"), "12"},  // the percentage helpers hand back such texts
        {"gold", Value("lots"), "0"},
        {"gold", Value(std::numeric_limits<double>::quiet_NaN()), "0"},
        {"gold", Value(), "0"},
        {"gold", Value(true), "1"},
        {"squireID", Value(-1), "4294967295"},
        {"squireID", Value(4294967296.0 + 5), "5"},
        {"hunger", Value("2.5"), "2.5"},
        {"hunger", Value::null(), "0"},
        {"hunger", Value(), "\"NaN\""},
        {"isAlive", Value(0), "false"},
        {"isAlive", Value("false"), "true"},
        {"isAlive", Value(""), "false"},
        {"squireName", Value(12), "\"12\""},
        {"squireName", Value::null(), "\"\""},
        {"nickname", Value::null(), "null"},
        {"nickname", Value(""), "\"\""},
        {"nickname", Value(1.5), "\"1.5\""},
        {"notes", Value(), "null"},
        {"notes", Value(4), "4"},
        {"pack", Value::null(), "null"},
    };
    for (const Case& c : cases) {
        Squire s;
        // With the default of 0, the cases that expect 0 would pass even if nothing had been
        // stored.
        s.gold = 99;
        EXPECT_TRUE(s.setField(c.field, c.in)) << c.field;
        EXPECT_EQ(toJson(*s.getField(c.field)), c.stored) << c.field << " = " << c.in.toString();
    }
}

TEST(FieldTable, RefusesValuesThatDoNotFitAndUnknownNames) {
    Squire s;
    // One element makes it visible that the refused stores below leave the old list untouched.
    s.pack.push(Value(1));
    EXPECT_FALSE(s.setField("pack", Value(5)));
    EXPECT_FALSE(s.setField("pack", Value::object()));
    EXPECT_EQ(s.pack.length(), 1u);
    EXPECT_FALSE(s.setField("steed", Value("a horse")));
    EXPECT_FALSE(s.setField("noSuchField", Value(1)));
    EXPECT_FALSE(s.setField("born", Value(1)));   // constants are read-only
    EXPECT_FALSE(s.setField("speed", Value(1)));  // so is a getter without setter
    EXPECT_FALSE(s.getField("noSuchField"));
    EXPECT_FALSE(s.getField("reset"));  // write-only
}

TEST(FieldTable, ReadsConstantsAndAccessorsByName) {
    Squire s;
    s.gold = 5;
    EXPECT_EQ(s.getField("born")->asInt(), 1066);
    EXPECT_EQ(s.getField("MOTTO")->asString(), "Onwards");
    EXPECT_EQ(s.getField("speed")->asDouble(), 20);
    EXPECT_TRUE(s.setField("goldText", Value("41")));
    EXPECT_EQ(s.gold, 41);
    // Starts from the 41 stored above, so the 0 that follows can come only from the reset setter.
    EXPECT_TRUE(s.setField("reset", Value()));
    EXPECT_EQ(s.gold, 0);
}

TEST(FieldTable, RestoresByNameIgnoringUnknownMembers) {
    Squire original;
    original.squireID = 3;
    original.squireName = "Hob";
    original.nickname = "the Bold";
    original.gold = -20;
    original.hunger = 2.5;
    original.isAlive = false;
    original.pack = Value::array({Value("rope"), Value(2)});
    original.steed = std::make_shared<Steed>();
    original.steed->steedName = "Bess";
    original.steed->health = 123.5;

    Value stored = original.saveFields();
    // A member without a table entry neither fails the restore nor causes a trace, so data with
    // extra members still loads.
    stored.set("fromANewerVersion", Value(1));

    TraceLog log;
    Squire back;
    EXPECT_TRUE(back.restoreFields(stored));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(toJson(back.saveFields()), toJson(original.saveFields()));
    ASSERT_TRUE(back.steed);
    // The saved steed is a plain object, so restoring has to build a Steed for it; sharing the
    // original would let changes to one squire show up in the other.
    EXPECT_NE(back.steed, original.steed);  // a new record, not the stored one
}

TEST(FieldTable, RestoreKeepsAbsentFieldsAndTracesRefusedOnes) {
    Value stored = Value::object();
    stored.set("gold", Value(50));
    stored.set("pack", Value("not a list"));
    stored.set("steed", Value(3));
    TraceLog log;
    Squire s;
    s.squireName = "kept";
    // A refused member does not stop the others: gold is still set to 50, although the call as a
    // whole reports false.
    EXPECT_FALSE(s.restoreFields(stored));
    EXPECT_EQ(s.gold, 50);
    EXPECT_EQ(s.squireName, "kept");
    EXPECT_TRUE(s.pack.isArray());
    // One line per refused member, in the order pack, steed, each naming the class and the field.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Squire.pack"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Squire.steed"), std::string::npos);
}

TEST(FieldTable, RestoresFromAListWithNamedMembers) {
    // A list can carry named members as an object does, and restoring looks them up the same way.
    Value stored = Value::array();
    stored.set("squireName", Value("Ada"));
    stored.set("steed", Value::null());
    Squire s;
    // Set beforehand so that the stored null can be seen to clear it, unlike an absent member,
    // which would leave it alone.
    s.steed = std::make_shared<Steed>();
    EXPECT_TRUE(s.restoreFields(stored));
    EXPECT_EQ(s.squireName, "Ada");
    EXPECT_FALSE(s.steed);
    EXPECT_FALSE(s.restoreFields(Value(5)));
}

TEST(FieldTable, ANestedRecordIsReachedThroughItsReference) {
    Squire s;
    s.steed = std::make_shared<Steed>();
    // Unlike saveFields, getField hands out a reference to the live record, so the write below
    // reaches s.steed and is truncated from 4.7 to 4 by the int field.
    Value steed = *s.getField("steed");
    ASSERT_TRUE(steed.isRef());
    steed.set("level", Value(4.7));
    EXPECT_EQ(s.steed->level, 4);
    EXPECT_EQ(steed.get("level").asInt(), 4);
    // Another record of the class is shared as it is.
    auto other = std::make_shared<Steed>();
    // The cast to the base pointer makes the Value a reference to the record, and the setter keeps
    // that same record rather than a copy.
    EXPECT_TRUE(s.setField("steed", Value(std::shared_ptr<ValueObject>(other))));
    EXPECT_EQ(s.steed, other);
}

TEST(FieldTable, ARecordDumpsInFieldTableOrder) {
    auto s = std::make_shared<Squire>();
    s->squireName = "Ned";
    Value v{std::shared_ptr<ValueObject>(s)};
    EXPECT_EQ(toJson(v), R"({"squireID":0,"squireName":"Ned","nickname":null,"gold":0,"hunger":10,"isAlive":true,)"
                         R"("pack":[],"notes":null,"steed":null})");
}

TEST(Reflection, ListsVariablesConstantsAndFilteredAccessors) {
    Squire s;
    const std::string fields = R"("squireID","squireName","nickname","gold","hunger","isAlive","pack","notes","steed")";
    const std::string constants = R"("born","MOTTO")";
    // Accessors are matched exactly: READ_WRITE lists goldText but not the read-only speed. Fields
    // and constants come with any filter here, and an unknown filter acts like NONE.
    const std::pair<std::string_view, std::string> cases[] = {
        {AccessorType::NONE, "[" + fields + "," + constants + "]"},
        {AccessorType::ALL, "[" + fields + "," + constants + R"(,"speed","goldText","reset"])"},
        {AccessorType::READ_ONLY, "[" + fields + "," + constants + R"(,"speed"])"},
        {AccessorType::READ_WRITE, "[" + fields + "," + constants + R"(,"goldText"])"},
        {AccessorType::WRITE_ONLY, "[" + fields + "," + constants + R"(,"reset"])"},
        {"nonsense", "[" + fields + "," + constants + "]"},
    };
    for (const auto& [filter, want] : cases) EXPECT_EQ(toJson(getClassVariables(s, filter)), want) << filter;
    // The same through a reference to the instance.
    auto shared = std::make_shared<Squire>();
    EXPECT_EQ(toJson(getClassVariables(Value(std::shared_ptr<ValueObject>(shared)), AccessorType::READ_ONLY)),
              toJson(getClassVariables(s, AccessorType::READ_ONLY)));
}

TEST(Reflection, ListsValuesInTheSameOrder) {
    Steed st;
    st.steedName = "Bess";
    // The third argument switches from names to values; level and health show their defaults.
    EXPECT_EQ(toJson(getClassVariables(st, AccessorType::NONE, true)), R"(["Bess",1,100])");
}

namespace codes {
// The table holds this variable's address, so the test below changes it for the rest of the
// process, from 3 to 7.
std::int32_t lastLookup = 3;
}

TEST(Reflection, AClassOfConstantsAndAnEmptyDescription) {
    const StaticTable devices =
        StaticTable("DeviceCodes").constant("IPHONE_4", Value("iPhone3,1")).constant("IPAD_2", Value("iPad2,1"));
    EXPECT_EQ(toJson(getClassVariables(devices)), R"(["IPHONE_4","IPAD_2"])");
    EXPECT_EQ(toJson(getClassVariables(devices, AccessorType::ALL, true)), R"(["iPhone3,1","iPad2,1"])");

    // A table without entries yields null, not an empty list, so a caller must check before
    // walking the result.
    const StaticTable empty("Nothing");
    EXPECT_TRUE(getClassVariables(empty, AccessorType::ALL).isNull());
    EXPECT_TRUE(getClassVariables(Value::object()).isNull());  // plain objects declare nothing

    StaticTable module =
        StaticTable("tomeOfSomething").variable("lastLookup", &codes::lastLookup).constant("MAX", Value(9));
    EXPECT_EQ(toJson(getClassVariables(module)), R"(["lastLookup","MAX"])");
    // The store goes through the pointer into the global, with the same truncation as a record's
    // field: 7.9 becomes 7.
    EXPECT_TRUE(module.setField("lastLookup", Value(7.9)));
    EXPECT_EQ(codes::lastLookup, 7);
    EXPECT_FALSE(module.setField("MAX", Value(1)));
}

}  // namespace
}  // namespace gld
