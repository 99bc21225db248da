/*
 * Decides whether `left op right` holds for two script values. compare() first reduces both to a
 * Sort, settles null and mixed sorts, then rejects operators the sort does not take, and only then
 * compares the contents. Because of that order, order() can be used for booleans and JSON text
 * without letting `<` through for them.
 */
#include "platform/script/ScriptComparison.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/values/Json.h"

namespace gld {
namespace {

// Kinds that may be compared with each other share a sort: undefined with null, Int with Double,
// and lists, records, byte arrays and references as Composite.
enum class Sort { Null, Bool, Number, String, Composite };

Sort sortOf(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return Sort::Null;
        case Value::Kind::Bool: return Sort::Bool;
        case Value::Kind::Int:
        case Value::Kind::Double: return Sort::Number;
        case Value::Kind::String: return Sort::String;
        default: return Sort::Composite;
    }
}

bool isEquality(ScriptComparison::Op op) {
    return op == ScriptComparison::Op::Equal || op == ScriptComparison::Op::NotEqual;
}

bool appliesTo(ScriptComparison::Op op, Sort s) {
    switch (s) {
        case Sort::Number: return true;
        case Sort::String: return op != ScriptComparison::Op::Near;
        default: return isEquality(op);
    }
}

ScriptComparison::Outcome of(bool b) { return b ? ScriptComparison::Outcome::Holds : ScriptComparison::Outcome::Fails; }

// Near gives NotComparable here, since compare() handles it for numbers before calling.
template <class T>
ScriptComparison::Outcome order(ScriptComparison::Op op, const T& a, const T& b) {
    using Op = ScriptComparison::Op;
    switch (op) {
        case Op::Equal: return of(a == b);
        case Op::NotEqual: return of(a != b);
        case Op::Less: return of(a < b);
        case Op::LessEqual: return of(a <= b);
        case Op::Greater: return of(a > b);
        case Op::GreaterEqual: return of(a >= b);
        case Op::Near: break;
    }
    return ScriptComparison::Outcome::NotComparable;
}

}  // namespace

// The inverse of text(); a new operator needs an entry in both, and in order(). Only the exact
// text matches, so "=" gives nothing.
std::optional<ScriptComparison::Op> ScriptComparison::parseOp(std::string_view t) {
    if (t == "==") return Op::Equal;
    if (t == "!=") return Op::NotEqual;
    if (t == "<") return Op::Less;
    if (t == "<=") return Op::LessEqual;
    if (t == ">") return Op::Greater;
    if (t == ">=") return Op::GreaterEqual;
    if (t == "~=") return Op::Near;
    return std::nullopt;
}

std::string_view ScriptComparison::text(Op op) {
    switch (op) {
        case Op::Equal: return "==";
        case Op::NotEqual: return "!=";
        case Op::Less: return "<";
        case Op::LessEqual: return "<=";
        case Op::Greater: return ">";
        case Op::GreaterEqual: return ">=";
        case Op::Near: return "~=";
    }
    return "?";
}

// Judges by one value alone, so it can be asked before the other side is known.
bool ScriptComparison::applies(Op op, const Value& v) { return appliesTo(op, sortOf(v)); }

ScriptComparison::Outcome ScriptComparison::compare(const Value& left, Op op, const Value& right) {
    const Sort a = sortOf(left), b = sortOf(right);
    // Null goes before the mismatch test, so that `5 != null` holds and `5 == null` fails, while
    // `5 < null` is a mismatch and `null < null` is not comparable.
    if (a == Sort::Null || b == Sort::Null) {
        if (a == b) return appliesTo(op, a) ? of(op == Op::Equal) : Outcome::NotComparable;
        if (isEquality(op)) return of(op == Op::NotEqual);
        return Outcome::TypeMismatch;
    }
    if (a != b) return Outcome::TypeMismatch;
    if (!appliesTo(op, a)) return Outcome::NotComparable;
    switch (a) {
        case Sort::Number: {
            const double x = left.asDouble(), y = right.asDouble();
            if (op == Op::Near) {
                // Equal infinities must be caught here, as their difference is NaN.
                if (x == y) return Outcome::Holds;
                // With one infinity both the difference and the tolerance would be infinite, and
                // the test below would hold.
                if (!std::isfinite(x) || !std::isfinite(y)) return Outcome::Fails;
                // The tolerance scales with the larger value: 1000 allows 0.000001, so
                // 1000.0000005 is near it. Against 0 it shrinks with the other value, so 1e-12 is
                // not near 0.
                return of(std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y)));
            }
            return order(op, x, y);
        }
        // std::string compares its chars as unsigned bytes.
        case Sort::String: return order(op, left.asString(), right.asString());
        case Sort::Bool: return order(op, left.asBool(), right.asBool());
        // Equality is by content: two separate lists with the same entries are equal.
        case Sort::Composite: return order(op, toJson(left), toJson(right));
        case Sort::Null: break;
    }
    return Outcome::NotComparable;
}

}  // namespace gld
