/*
 * Checks the comparison operators of scripts through one table of operand pairs. Each row's
 * operator text is parsed, applied to the two values and turned back into text. Besides holding
 * and failing, a row can expect that the operator does not apply to that kind of value, or that
 * the two kinds do not match.
 */
#include "platform/script/ScriptComparison.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gld {
namespace {

using Op = ScriptComparison::Op;
using Outcome = ScriptComparison::Outcome;

// The operator is kept as script text, so that every row also tests parseOp and text.
struct Row {
    Value left;
    const char* op;
    Value right;
    Outcome outcome;
};

Value list(std::vector<Value> v) { return Value::array(std::move(v)); }

// Members are set in the order given, and that order counts: the table expects the same two
// members, swapped, to compare as unequal.
Value record(std::vector<std::pair<const char*, Value>> members) {
    Value r = Value::object();
    for (auto& [k, v] : members) r.set(k, v);
    return r;
}

TEST(ScriptComparison, Table) {
    const double nan = std::nan("");
    // The ~= rows bracket a relative tolerance: 1 in 1e12 passes, while 2e-9 at 1.0 fails. Nothing
    // absolute is allowed on top, so 0 against 1e-300 fails. The == rows are exact: 0.1 + 0.2
    // gives 0.30000000000000004, not 0.3, and 9007199254740993 is 2^53 + 1, which has no double of
    // its own and rounds to 2^53.
    const Row rows[] = {
        // Numbers compare as doubles, whatever their stored kind.
        {Value(3), "==", Value(3.0), Outcome::Holds},
        {Value(2), "<", Value(2.5), Outcome::Holds},
        {Value(2.5), "<=", Value(2.5), Outcome::Holds},
        {Value(-1), ">", Value(0), Outcome::Fails},
        {Value(0.1 + 0.2), "==", Value(0.3), Outcome::Fails},  // exactly
        {Value(0.1 + 0.2), "~=", Value(0.3), Outcome::Holds},
        {Value(1e12), "~=", Value(1e12 + 1), Outcome::Holds},      // relative 1e-12
        {Value(1e12), "~=", Value(1e12 + 10000), Outcome::Fails},  // relative 1e-8
        {Value(1.0), "~=", Value(1.0 + 2e-9), Outcome::Fails},
        {Value(0), "~=", Value(1e-300), Outcome::Fails},
        {Value(0), "~=", Value(0.0), Outcome::Holds},
        {Value(HUGE_VAL), "~=", Value(HUGE_VAL), Outcome::Holds},
        {Value(HUGE_VAL), "~=", Value(1e308), Outcome::Fails},
        {Value(nan), "==", Value(nan), Outcome::Fails},
        {Value(nan), "!=", Value(nan), Outcome::Holds},
        {Value(nan), "~=", Value(nan), Outcome::Fails},
        {Value(std::int64_t{9007199254740993}), "==", Value(9007199254740992.0), Outcome::Holds},  // as doubles
        // Strings by bytes.
        {Value("abc"), "==", Value("abc"), Outcome::Holds},
        {Value("abc"), "<", Value("abd"), Outcome::Holds},
        {Value("Z"), "<", Value("a"), Outcome::Holds},
        {Value("z"), "<", Value("\xC3\xA9"), Outcome::Holds},  // high bytes sort after ASCII
        {Value("ab"), ">=", Value("abc"), Outcome::Fails},
        {Value("a"), "~=", Value("a"), Outcome::NotComparable},
        // Booleans and null: == and != only.
        {Value(true), "==", Value(true), Outcome::Holds},
        {Value(true), "!=", Value(false), Outcome::Holds},
        {Value(true), "<", Value(false), Outcome::NotComparable},
        {Value::null(), "==", Value::null(), Outcome::Holds},
        {Value::undefined(), "==", Value::null(), Outcome::Holds},
        {Value::null(), "<=", Value::null(), Outcome::NotComparable},
        {Value(5), "!=", Value::null(), Outcome::Holds},
        {Value(5), "==", Value::null(), Outcome::Fails},
        {Value::null(), "!=", Value("x"), Outcome::Holds},
        {Value(5), "<", Value::null(), Outcome::TypeMismatch},
        // Lists and records by canonical JSON.
        {list({Value(1), Value("a")}), "==", list({Value(1.0), Value("a")}), Outcome::Holds},
        {list({Value(1)}), "!=", list({Value(1), Value(2)}), Outcome::Holds},
        {record({{"a", Value(1)}, {"b", Value(2)}}), "==", record({{"a", Value(1)}, {"b", Value(2)}}), Outcome::Holds},
        {record({{"a", Value(1)}, {"b", Value(2)}}), "==", record({{"b", Value(2)}, {"a", Value(1)}}), Outcome::Fails},
        {list({}), "<", list({}), Outcome::NotComparable},
        // Mismatched kinds are unmet, whatever the operator.
        {Value(5), "==", Value("5"), Outcome::TypeMismatch},
        {Value(5), "!=", Value("5"), Outcome::TypeMismatch},
        {Value(1), "==", Value(true), Outcome::TypeMismatch},
        {Value("[]"), "==", list({}), Outcome::TypeMismatch},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.left.toString() + " " + r.op + " " + r.right.toString());
        std::optional<Op> op = ScriptComparison::parseOp(r.op);
        // The optional is dereferenced below, so an operator that does not parse has to end the
        // test here.
        ASSERT_TRUE(op);
        EXPECT_EQ(ScriptComparison::compare(r.left, *op, r.right), r.outcome);
        EXPECT_EQ(ScriptComparison::text(*op), r.op);
    }
}

}  // namespace
}  // namespace gld
