#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/ScriptOperand.h"

namespace gld {

// expr := root ( '.' name | '.' name '(' args ')' | '[' int ']' )*
// root := name | name '(' args ')'
struct ScriptExpression {
    struct Step {
        enum class Kind { Field, Call, Index };
        Kind kind = Kind::Field;
        std::string name;                 // field and call
        std::vector<ScriptOperand> args;  // call
        std::int64_t index = 0;           // index; negative counts from the end
    };

    std::string root;
    bool rootCall = false;
    std::vector<ScriptOperand> rootArgs;
    std::vector<Step> steps;
    std::string text;  // as written

    // Only names joined by dots: no call and no index.
    bool isPlainName() const {
        if (rootCall) return false;
        for (const Step& s : steps)
            if (s.kind != Step::Kind::Field) return false;
        return true;
    }
};

}  // namespace gld
