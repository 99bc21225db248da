/*
 * Tests the parser that turns script text into a list of commands or one error with its line. The
 * first tests feed it faulty scripts and check both halves of the message, what was wanted and
 * what was found. The others follow valid text through its layers: lines and comments, characters
 * to type, values, expressions with their chain of steps, and times converted to frames.
 */
#include "platform/script/ScriptParser.h"

#include <gtest/gtest.h>

#include "platform/script/ScriptExpression.h"

namespace gld {
namespace {

using Kind = ScriptCommand::Kind;

// One faulty script with the line and message expected for it. Both halves are matched as
// fragments, so the wording around them can change without breaking the row.
struct BadScript {
    const char* script;
    int line;
    const char* wanted;  // a piece of the "wanted" half
    const char* found;   // a piece of the "found" half
};

TEST(ScriptParser, ReportsTheFirstErrorWithItsLine) {
    // Some rows fix less obvious rules. A '#' glued to text starts no comment, so x#y leaves "#y"
    // over and 5# is no value. A file called just .png is refused because no name precedes the
    // ending. 1e999 is too large for a double and is no frame count. Command names are
    // case-sensitive, so Wait is unknown.
    const BadScript cases[] = {
        {"wait 10\njump 3\n", 2, "a command", "\"jump\""},
        {"# intro\n\n  wait 10\nWait 10", 4, "a command", "\"Wait\""},
        {"wait", 1, "a time in ms", "the end of the line"},
        {"wait -5", 1, "a time in ms", "\"-5\""},
        {"wait soon", 1, "a time in ms", "\"soon\""},
        {"wait 10 20", 1, "the end of the line", "\"20\""},
        {"frames 2.5", 1, "a number of frames", "\"2.5\""},
        {"frames 1e999", 1, "a number of frames", "\"1e999\""},
        {"tap-at 10", 1, "a number y", "the end of the line"},
        {"tap-at 10 1e7", 1, "a number y", "\"1e7\""},
        {"drag 0 0 10", 1, "a number y2", "the end of the line"},
        {"touch-down 5", 1, "a number y", "the end of the line"},
        {"touch-up 5 6 7", 1, "the end of the line", "\"7\""},
        {"wheel 1 5", 1, "a number y", "the end of the line"},
        {"tap", 1, "a button name", "the end of the line"},
        {"tap \"\"", 1, "a button name", "an empty string"},
        {"type", 1, "a text to type", "the end of the line"},
        {"app sleep", 1, "focus-lost, focus-gained or resize", "\"sleep\""},
        {"app resize 800", 1, "a height", "the end of the line"},
        {"app resize 0 600", 1, "a width", "\"0\""},
        {"expect stageWC", 1, "a comparison", "the end of the line"},
        {"expect stageWC => 3", 1, "a comparison", "\"=>\""},
        {"expect stageWC ==", 1, "a value", "the end of the line"},
        {"expect 400 == stageWC", 1, "an expression", "\"400\""},
        {"expect flag < true", 1, "a comparison that applies to true", "<"},
        {"expect name ~= \"a\"", 1, "a comparison that applies to \"a\"", "~="},
        {"expect list >= [1]", 1, "a comparison that applies to [1]", ">="},
        {"expect a.b( == 1", 1, "',' or ')'", "\"1\""},
        {"expect a[x] == 1", 1, "a list index", "\"x]\""},
        {"expect a[1 == 1", 1, "']'", "\"==\""},
        {"expect a == \"open", 1, "a closing '\"'", "runs to the end of the line"},
        {"expect a == \"bad \\q\"", 1, "a JSON string", "bad escape"},
        {"expect a == [1, 2", 1, "a JSON list or record", "unclosed"},
        {"expect a == x#y", 1, "the end of the value \"x\"", "\"#y\""},
        {"expect a == 5#", 1, "a value", "\"5#\""},
        {"tap a#b", 1, "a button name", "\"a#b\""},
        {"expect a == f(1)-x", 1, "the end of the value", "\"-x\""},
        {"set a.b() 1", 1, "a field or list entry to set", "a.b()"},
        {"set stageWC", 1, "a value to set", "the end of the line"},
        {"call 5", 1, "an expression", "\"5\""},
        {"shot out/title.jpg", 1, "ending in .png", "title.jpg"},
        {"shot .png", 1, "ending in .png", "\".png\""},
        {"quit now", 1, "the end of the line", "\"now\""},
        {"wait 1\n\xC3\x28", 2, "UTF-8", "not UTF-8"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptParser::Result r = ScriptParser::parse(c.script);
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->line, c.line);
        EXPECT_NE(r.error->wanted.find(c.wanted), std::string::npos) << r.error->wanted;
        EXPECT_NE(r.error->found.find(c.found), std::string::npos) << r.error->found;
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptParser, NestingIsBounded) {
    std::string deep = "call f";
    // Forty levels are opened and none is closed, so the message checked below shows that the
    // depth limit struck before the missing brackets were noticed.
    for (int i = 0; i < 40; ++i) deep += "(f";
    ScriptParser::Result r = ScriptParser::parse(deep);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_NE(r.error->wanted.find("nested"), std::string::npos);
}

TEST(ScriptParser, CommentsBlankLinesAndLineEndings) {
    const std::string script =
        "\xEF\xBB\xBF# a whole-line comment\r\n"
        "\n"
        "   \t\n"
        "    # an indented comment\n"
        "tap buttonOk   # trailing comment\r\n"
        "type a#b\n"                      // '#' without a blank before it is text
        "type Sir #1\n"                   // comment after a blank
        "type \"a # b\"\n"                // not in a string
        "type say \"# no\" then # yes\n"  // rest of the line, quotes kept
        "expect-screen \"Town Menu\"\n";
    ScriptParser::Result r = ScriptParser::parse(script);
    ASSERT_FALSE(r.error) << r.error->wanted << " / " << r.error->found;
    ASSERT_EQ(r.commands.size(), 6u);
    EXPECT_EQ(r.commands[0].kind, Kind::Tap);
    EXPECT_EQ(r.commands[0].name, "buttonOk");
    EXPECT_EQ(r.commands[0].line, 5);
    auto typed = [](const ScriptCommand& c) {
        std::string s;
        for (const auto& ch : c.characters) s += ch;
        return s;
    };
    EXPECT_EQ(typed(r.commands[1]), "a#b");
    // The blank before the comment is dropped along with it.
    EXPECT_EQ(typed(r.commands[2]), "Sir");
    EXPECT_EQ(typed(r.commands[3]), "a # b");
    // Quotes are stripped only when they open the text. Here they come later and stay, yet they
    // still shield the '#' between them.
    EXPECT_EQ(typed(r.commands[4]), "say \"# no\" then");
    EXPECT_EQ(r.commands[5].name, "Town Menu");
    EXPECT_EQ(r.commands[5].line, 10);
}

TEST(ScriptParser, TypeSplitsCharactersNotBytes) {
    ScriptParser::Result r = ScriptParser::parse("type \"\\u00c6lf \\ud83d\\udc34\"\ntype Ærø");
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.commands[0].characters, (std::vector<std::string>{"\xC3\x86", "l", "f", " ", "\xF0\x9F\x90\xB4"}));
    EXPECT_EQ(r.commands[1].characters, (std::vector<std::string>{"\xC3\x86", "r", "\xC3\xB8"}));
}

// The columns literalKind and literal are read only for rows that are not expressions, so what
// they hold in the expression rows has no effect.
struct ValueCase {
    const char* text;
    ScriptOperand::Kind kind;
    Value::Kind literalKind;
    const char* literal;  // toString of the literal
};

TEST(ScriptParser, ValuesAreLiteralsExpressionsOrBareWords) {
    using OK = ScriptOperand::Kind;
    using VK = Value::Kind;
    // Bare text shaped like a name or a dotted path becomes a Word; other bare text becomes a
    // string literal. Town-Menu has a dash, and 007 is no JSON number because of its leading
    // zeros. A call or an index makes an expression. The list prints as "1,a," because its last
    // entry, an empty list, adds nothing after the comma.
    const ValueCase cases[] = {
        {"5", OK::Literal, VK::Int, "5"},
        {"-2.5", OK::Literal, VK::Double, "-2.5"},
        {"1e3", OK::Literal, VK::Double, "1000"},
        {"\"two words\"", OK::Literal, VK::String, "two words"},
        {"\"\\u0041\\n\"", OK::Literal, VK::String, "A\n"},
        {"true", OK::Literal, VK::Bool, "true"},
        {"null", OK::Literal, VK::Null, "null"},
        {"[1,\"a\",[]]", OK::Literal, VK::Array, "1,a,"},
        {"{\"a\": 1}", OK::Literal, VK::Object, "[object Object]"},
        {"TownMenu", OK::Word, VK::String, "TownMenu"},
        {"myCharacterObject.level", OK::Word, VK::String, "myCharacterObject.level"},
        {"Town-Menu", OK::Literal, VK::String, "Town-Menu"},
        {"007", OK::Literal, VK::String, "007"},
        {"1.5.2", OK::Literal, VK::String, "1.5.2"},
        {"out/a.png", OK::Literal, VK::String, "out/a.png"},
        {"f(1, \"x y\")", OK::Expression, VK::String, "f(1, \"x y\")"},
        {"list[-1]", OK::Expression, VK::String, "list[-1]"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The appended comment must not leak into the value, which the check of v.text below
        // confirms.
        ScriptParser::Result r = ScriptParser::parse(std::string("expect x == ") + c.text + "  # note");
        ASSERT_FALSE(r.error) << r.error->wanted << " / " << r.error->found;
        const ScriptOperand& v = r.commands.at(0).value;
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.text, c.text);
        if (c.kind != OK::Expression) {
            EXPECT_EQ(v.literal.kind(), c.literalKind);
            EXPECT_EQ(v.literal.toString(), c.literal);
        }
    }
}

TEST(ScriptParser, ExpressionGrammar) {
    // No blanks surround the ==, so the expression has to end at the operator by itself. Knight
    // with its arguments is the root, and .items(...), [-1] and .length follow as three steps in
    // that order.
    ScriptParser::Result r =
        ScriptParser::parse("expect Knight(\"Gawain\", 2).items(true, a.b(1), [1,2])[-1].length==3");
    ASSERT_FALSE(r.error) << r.error->wanted << " / " << r.error->found;
    const ScriptCommand& c = r.commands.at(0);
    EXPECT_EQ(c.op, ScriptComparison::Op::Equal);
    const ScriptExpression& e = *c.subject.expression;
    EXPECT_EQ(e.text, "Knight(\"Gawain\", 2).items(true, a.b(1), [1,2])[-1].length");
    EXPECT_EQ(e.root, "Knight");
    ASSERT_TRUE(e.rootCall);
    ASSERT_EQ(e.rootArgs.size(), 2u);
    EXPECT_EQ(e.rootArgs[0].literal.asString(), "Gawain");
    EXPECT_EQ(e.rootArgs[1].literal.asInt(), 2);
    ASSERT_EQ(e.steps.size(), 3u);
    using SK = ScriptExpression::Step::Kind;
    EXPECT_EQ(e.steps[0].kind, SK::Call);
    EXPECT_EQ(e.steps[0].name, "items");
    ASSERT_EQ(e.steps[0].args.size(), 3u);
    // Arguments are operands in their own right, so calls nest: a.b(1) arrives as an expression
    // whose first step is b, while [1,2] stays a literal list.
    EXPECT_EQ(e.steps[0].args[1].kind, ScriptOperand::Kind::Expression);
    EXPECT_EQ(e.steps[0].args[1].expression->steps.at(0).name, "b");
    EXPECT_EQ(e.steps[0].args[2].literal.length(), 2u);
    EXPECT_EQ(e.steps[1].kind, SK::Index);
    // The parser keeps a negative index as written.
    EXPECT_EQ(e.steps[1].index, -1);
    EXPECT_EQ(e.steps[2].kind, SK::Field);
    EXPECT_EQ(e.steps[2].name, "length");
    EXPECT_EQ(c.value.literal.asInt(), 3);
}

TEST(ScriptParser, FramesForMilliseconds) {
    // A frame lasts 1000 / 60 = 16.667 ms, and a frame once begun counts in full: 16.5 ms is 0.99
    // frames and gives 1, 16.67 ms is 1.0002 and gives 2, and 999999 ms is 59999.94 and gives
    // 60000.
    const std::pair<double, std::int64_t> cases[] = {
        {0, 0}, {1, 1}, {16, 1}, {16.67, 2}, {17, 2}, {50, 3}, {1000, 60}, {1500, 90}, {16.5, 1}, {999999, 60000},
    };
    for (auto [ms, frames] : cases) EXPECT_EQ(ScriptParser::framesForMs(ms), frames) << ms;
    ScriptParser::Result r = ScriptParser::parse("drag 0 0 1 1\ndrag 0 0 1 1 0\ndrag 0 0 1 1 100");
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.commands[0].frames, 15);  // 250 ms by default
    // For 0 ms framesForMs gives 0, as the table shows, so the minimum of one belongs to drag and
    // not to the conversion.
    EXPECT_EQ(r.commands[1].frames, 1);   // a drag always moves at least once
    // The optional last number is a time in ms, not a frame count: 100 * 60 / 1000 = 6.
    EXPECT_EQ(r.commands[2].frames, 6);
}

}  // namespace
}  // namespace gld
