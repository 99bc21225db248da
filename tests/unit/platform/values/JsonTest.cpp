/*
 * Tests the JSON reader and writer, alone and as a round trip from text through Value to the one
 * canonical text. Accepted input is compared after rewriting, so spacing, escapes and number
 * spellings must all settle on the same form. Refused input must yield no value and a message with
 * its position. The writer is also fed kinds that JSON lacks, such as NaN, bytes, object
 * references and lists that contain themselves.
 */
#include "platform/values/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace gld {
namespace {

struct Canon {
    const char* in;
    const char* out;
};

TEST(Json, ParsesAndWritesTheCanonicalForm) {
    // Members keep their order, and a repeated key keeps its first place but takes the last value:
    // a is 3 and still precedes b. 9223372036854775808 is one past the largest 64-bit int, so it
    // becomes a double and is written with fewer exact digits. 1e400 overflows to infinity, which
    // is written as quoted text. A leading byte order mark is skipped.
    const Canon cases[] = {
        {R"({"b":1,"a":[true,false,null],"c":"x"})", R"({"b":1,"a":[true,false,null],"c":"x"})"},
        {" [ 1 , 2.5 , -0 , 1e3 , 1E-7, 0.000001 ] \n", "[1,2.5,0,1000,1e-7,0.000001]"},
        {R"("\u00e9\ud83d\ude00\n\"\\\/\t")", "\"\xC3\xA9\xF0\x9F\x98\x80\\n\\\"\\\\/\\t\""},
        {R"("\ud800x")", "\"\xEF\xBF\xBDx\""},  // a lone surrogate becomes U+FFFD
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775808", "9223372036854776000"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"1e400", "\"Infinity\""},
        {"-1e400", "\"-Infinity\""},
        {"1e-400", "0"},
        {"123456789012345680000", "123456789012345680000"},
        {"1e21", "1e+21"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {"\xEF\xBB\xBF{}", "{}"},
        {"[[],{}]", "[[],{}]"},
    };
    for (const Canon& c : cases) {
        std::string error;
        auto v = parseJson(c.in, &error);
        // Must be an ASSERT, because the next line dereferences v.
        ASSERT_TRUE(v) << c.in << ": " << error;
        EXPECT_EQ(toJson(*v), c.out) << c.in;
    }
}

TEST(Json, WholeNumbersBecomeIntsAndTheRestDoubles) {
    EXPECT_TRUE(parseJson("5")->isInt());
    EXPECT_TRUE(parseJson("-12")->isInt());
    EXPECT_TRUE(parseJson("5.0")->isDouble());
    EXPECT_TRUE(parseJson("5e0")->isDouble());
    EXPECT_TRUE(parseJson("9223372036854775808")->isDouble());
    // An int has no negative zero, so this whole number stays a double and keeps its sign,
    // although toJson writes it as 0.
    auto negZero = parseJson("-0");
    ASSERT_TRUE(negZero->isDouble());
    EXPECT_TRUE(std::signbit(negZero->asDouble()));
    EXPECT_TRUE(parseJson("null")->isNull());
    EXPECT_TRUE(parseJson("\"\"")->isString());
}

TEST(Json, RefusesMalformedTextWithItsPosition) {
    // Some of these are close to valid: a raw tab inside a string, a leading zero, a bare NaN, and
    // extra text after a complete value.
    const char* bad[] = {"",      "[1,]",  R"({"a" 1})", "01",        "[1",       "\"abc", "\"a\tb\"",
                         "tru",   "nul",   "\"\\x\"",    "1.",        ".5",       "-",     "+1",
                         "[1] x", "{1:2}", "[1 2]",      "\"\\u12\"", "{\"a\":}", "NaN"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(parseJson(text, &error)) << text;
        EXPECT_NE(error.find("line "), std::string::npos) << text;
    }
    std::string error;
    EXPECT_FALSE(parseJson("[1,\n  x]", &error));
    EXPECT_EQ(error.rfind("line 2 column 3:", 0), 0u) << error;
}

// 256 levels are the last accepted. The 300 brackets are balanced, so depth alone refuses them.
// The million are never closed and would be refused anyway; what they test is that the parser
// returns at all.
TEST(Json, RefusesNestingDeeperThan256) {
    EXPECT_TRUE(parseJson(std::string(256, '[') + std::string(256, ']')));
    std::string error;
    EXPECT_FALSE(parseJson(std::string(300, '[') + std::string(300, ']'), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos);
    // Far deeper input must not exhaust the stack either.
    EXPECT_FALSE(parseJson(std::string(1'000'000, '[')));
}

// Stands for both ways a reference is written: a display object as its class and instance name,
// any other as its fields. The names run z before a, so sorted output would fail the test.
class Widget : public ValueObject {
public:
    Widget(std::string cls, std::string name, bool display)
        : cls_(std::move(cls)), name_(std::move(name)), display_(display) {}
    std::string className() const override { return cls_; }
    std::string instanceName() const override { return name_; }
    bool isDisplayObject() const override { return display_; }
    std::vector<std::string> fieldNames() const override { return {"z", "a"}; }
    std::optional<Value> getField(std::string_view n) const override {
        if (n == "z") return Value(1);
        if (n == "a") return Value("one");
        return std::nullopt;
    }
    bool setField(std::string_view, const Value&) override { return false; }

private:
    std::string cls_, name_;
    bool display_;
};

TEST(Json, WritesEveryKindCanonically) {
    // Adding a named member to a list turns its JSON into an object, with the positions as keys:
    // {"0":1,"k":2}. The type name of obj does not appear in the output.
    Value assoc = Value::array({Value(1)});
    assoc.set("k", Value(2));
    Value obj = Value::object("Typed");
    obj.set("n", Value(0.1));
    const std::pair<Value, const char*> cases[] = {
        {Value(), "null"},
        {Value::null(), "null"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "\"NaN\""},
        {Value(std::numeric_limits<double>::infinity()), "\"Infinity\""},
        {Value(-std::numeric_limits<double>::infinity()), "\"-Infinity\""},
        {Value(5.0), "5"},
        {Value(-0.0), "0"},
        {Value(1e21), "1e+21"},
        {Value(1.5e-7), "1.5e-7"},
        {Value(std::int64_t{-7}), "-7"},
        {Value(std::string("a\x01\"")), "\"a\\u0001\\\"\""},
        {Value::bytes({1, 255}), "[1,255]"},
        {assoc, R"({"0":1,"k":2})"},
        {obj, R"({"n":0.1})"},
        {Value(std::make_shared<Widget>("Sprite", "buttonOk", true)), R"({"class":"Sprite","name":"buttonOk"})"},
        {Value(std::make_shared<Widget>("Record", "", false)), R"({"z":1,"a":"one"})"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(toJson(v), want);
}

TEST(Json, AValueInsideItselfIsWrittenAsNull) {
    Value a = Value::array({Value(1)});
    // Copies of a list Value share one array, so this makes the list its own second element.
    a.push(a);
    Value shared = Value::array({Value(2)});
    Value twice = Value::array({shared, shared});
    // Repetition alone must not give null: the writer has to stop at a value that encloses itself,
    // not at one it has met before.
    EXPECT_EQ(toJson(a), "[1,null]");
    EXPECT_EQ(toJson(twice), "[[2],[2]]");  // shared, not cyclic
    a.arrayData()->dense.clear();           // break the cycle so it can be freed
}

}  // namespace
}  // namespace gld
