#pragma once
#include <optional>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// The comparisons of `expect`. Numbers compare as doubles, exactly (NaN equals nothing); `~=`
// allows a relative difference of 1e-9. Strings compare by bytes. Booleans take only == and !=.
// Lists and records (objects, class instances, display objects) compare by canonical JSON, with
// == and != only. null (and undefined) equals only null, so `x != null` holds for any other x.
// Any other pair of different kinds is a type mismatch: the expectation is unmet whatever the
// operator.
class ScriptComparison {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };
    enum class Outcome {
        Holds,
        Fails,
        TypeMismatch,
        NotComparable,  // the operator does not apply to values of this kind (a script error)
    };

    static std::optional<Op> parseOp(std::string_view text);
    static std::string_view text(Op op);
    static Outcome compare(const Value& left, Op op, const Value& right);
    // False when the operator can never apply to a value of this kind (`< true`, `~= "a"`).
    static bool applies(Op op, const Value& v);
};

}  // namespace gld
