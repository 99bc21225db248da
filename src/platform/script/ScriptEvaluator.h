#pragma once
#include <string>
#include <vector>

#include "platform/script/ScriptExpression.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/values/Value.h"

namespace gld {

// Evaluates script expressions against a registry and stores through `set`. A member of null
// throws a ScriptFailure with exit code 1 (unmet); an unknown name, function or field, or a store
// that does not fit, a ScriptFailure with exit code 2. Exceptions of called functions pass
// through unchanged for the runner to judge.
class ScriptEvaluator {
public:
    explicit ScriptEvaluator(const ScriptRegistry& registry) : registry_(registry) {}

    Value evaluate(const ScriptOperand& operand) const;
    Value evaluate(const ScriptExpression& expression) const;
    // Stores `v` at the path (which does not end in a call).
    void assign(const ScriptExpression& path, const Value& v) const;

    // The class name that methods of this value are registered under.
    static std::string typeName(const Value& v);

private:
    const ScriptRegistry& registry_;

    std::vector<Value> arguments(const std::vector<ScriptOperand>& args) const;
    Value rootValue(const ScriptExpression& e) const;
    // The value of the root and the first `count` steps.
    Value prefix(const ScriptExpression& e, std::size_t count) const;
    Value step(const ScriptExpression& e, std::size_t i, const Value& left) const;
    bool knowsRoot(const std::string& name) const;
    Value globalVars() const;
};

}  // namespace gld
