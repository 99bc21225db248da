#pragma once
#include <memory>
#include <string>

#include "platform/values/Value.h"

namespace gld {

struct ScriptExpression;

// A value as written in a script: a JSON literal, an expression, or a bare word. A bare word is a
// plain dotted name in a value position (`expect currentMenuName == TownMenu`): when it runs, it is
// an expression if its first name is a root or a field of GlobalVars, and otherwise the string it
// spells.
struct ScriptOperand {
    enum class Kind { Literal, Expression, Word };

    Kind kind = Kind::Literal;
    Value literal;                                       // the literal; for a word, the string it spells
    std::shared_ptr<const ScriptExpression> expression;  // for expressions and words
    std::string text;                                    // as written
};

}  // namespace gld
