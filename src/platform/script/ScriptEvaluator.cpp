/*
 * Computes the value of a parsed script expression and assigns to the place one names. A value
 * starts at a root, which is a call, a registered root or a field of GlobalVars, and then passes
 * through the steps from left to right, each taking the result of the one before. prefix() runs
 * that walk for both evaluate() and assign(), which stops one step short to get the container it
 * writes into. Problems are thrown as ScriptFailure: code 1 when the data is null or an index is
 * out of range, code 2 when a name, type or value does not fit.
 */
#include "platform/script/ScriptEvaluator.h"

#include <cstdint>

#include "platform/script/ScriptFailure.h"
#include "platform/script/ScriptUtf8.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

// The fields of this root can be written without its name: `x` means GlobalVars.x unless a root
// called x is registered.
constexpr const char* kGlobalVars = "GlobalVars";
constexpr std::size_t kMaxListedNames = 40;

// Being noreturn, it can end a switch case or a function that returns a value; the null cases
// below rely on it not to run on into the next case.
[[noreturn]] void fail(int code, std::string wanted, std::string found) {
    throw ScriptFailure{code, std::move(wanted), std::move(found)};
}

// Keeps messages short: 41 names give the first 40 and ", ...", exactly 40 give no tail.
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kMaxListedNames; ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    if (names.size() > kMaxListedNames) out += ", ...";
    return out;
}

// Wording for messages only. typeName() gives the names that methods are looked up by, so the two
// must stay separate.
std::string kindText(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return "a boolean";
        case Value::Kind::Int:
        case Value::Kind::Double: return "a number";
        case Value::Kind::String: return "a string";
        case Value::Kind::Array: return "a list";
        case Value::Kind::Object: return "a record";
        case Value::Kind::Bytes: return "a byte array";
        case Value::Kind::Ref: return "a " + v.ref()->className();
    }
    return "a value";
}

// Uses the arguments as written, so building a message evaluates nothing.
std::string argsText(const std::vector<ScriptOperand>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].text;
    }
    return out + ")";
}

// The root and the first `count` steps, as text.
std::string render(const ScriptExpression& e, std::size_t count) {
    // For `a.b[2].c` a count of 2 gives "a.b[2]", which lets an error name just the part left of
    // the failing step.
    std::string out = e.root;
    if (e.rootCall) out += argsText(e.rootArgs);
    for (std::size_t i = 0; i < count && i < e.steps.size(); ++i) {
        const ScriptExpression::Step& s = e.steps[i];
        switch (s.kind) {
            case ScriptExpression::Step::Kind::Field: out += "." + s.name; break;
            case ScriptExpression::Step::Kind::Call: out += "." + s.name + argsText(s.args); break;
            case ScriptExpression::Step::Kind::Index: out += "[" + std::to_string(s.index) + "]"; break;
        }
    }
    return out;
}

// The entry of a list of `n` at a script index (negative from the end), or -1.
std::int64_t resolveIndex(std::int64_t index, std::size_t n) {
    // The size is made signed before the sum. In a list of 3, -1 gives 2 and -3 gives 0, while -4
    // and 3 give -1.
    const auto size = static_cast<std::int64_t>(n);
    const std::int64_t i = index < 0 ? size + index : index;
    return i >= 0 && i < size ? i : -1;
}

// The whole dotted name of the call at step `k` when everything before it is plain names.
std::optional<std::string> dottedCallName(const ScriptExpression& e, std::size_t k) {
    // A root that is itself a call has a computed value on its left side, not a name.
    if (e.rootCall) return std::nullopt;
    std::string name = e.root;
    // For `a.b.c()` with k = 1 this gives "a.b.c"; `a[0].c()` gives nothing, because an index is
    // no plain name. The caller must pass a k below the number of steps.
    for (std::size_t i = 0; i <= k; ++i) {
        const ScriptExpression::Step& s = e.steps[i];
        if (i < k && s.kind != ScriptExpression::Step::Kind::Field) return std::nullopt;
        name += "." + s.name;
    }
    return name;
}

Value field(const Value& left, const std::string& name, const std::string& leftText) {
    switch (left.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: fail(1, "a value at " + leftText + "." + name, leftText + " is null");
        case Value::Kind::Ref: {
            // An empty optional means there is no such field; a field that holds null is found and
            // returned as null.
            if (std::optional<Value> v = left.ref()->getField(name)) return *v;
            fail(2, "a field " + name + " of " + left.ref()->className(),
                 "none (fields: " + joinNames(left.ref()->fieldNames()) + ")");
        }
        case Value::Kind::Object: {
            if (const Value* v = left.objectData()->find(name)) return *v;
            std::vector<std::string> names;
            for (const auto& [k, x] : left.objectData()->members) names.push_back(k);
            fail(2, "a member " + name + " of " + leftText, "none (members: " + joinNames(names) + ")");
        }
        case Value::Kind::Array: {
            // Named entries go first, so one called "length" hides the built-in length, which
            // counts the dense entries only.
            for (const auto& [k, x] : left.arrayData()->assoc)
                if (k == name) return x;
            if (name == "length") return Value(static_cast<std::int64_t>(left.arrayData()->dense.size()));
            break;
        }
        case Value::Kind::String:
            // Counts the pieces of ScriptUtf8::split(), the same ones entry() indexes, so the last
            // character is at length - 1.
            if (name == "length") return Value(static_cast<std::int64_t>(ScriptUtf8::split(left.asString()).size()));
            break;
        case Value::Kind::Bytes:
            if (name == "length") return Value(static_cast<std::int64_t>(left.bytesData()->size()));
            break;
        default: break;
    }
    // Reached by kinds without fields, such as numbers, and by lists, strings and byte arrays
    // asked for a name they lack.
    fail(2, "a field " + name + " of " + leftText, leftText + " is " + kindText(left) + " without it");
}

// Reads one entry by index, counted from the end when negative. A character comes back as a string
// and a byte as a number; the named entries of a list cannot be reached this way.
Value entry(const Value& left, std::int64_t index, const std::string& leftText) {
    const std::string wanted = "an entry [" + std::to_string(index) + "] of " + leftText;
    switch (left.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: fail(1, wanted, leftText + " is null");
        case Value::Kind::Array: {
            const auto& dense = left.arrayData()->dense;
            const std::int64_t i = resolveIndex(index, dense.size());
            if (i < 0) fail(1, wanted, "a list of " + std::to_string(dense.size()));
            return dense[static_cast<std::size_t>(i)];
        }
        case Value::Kind::String: {
            std::vector<std::string> chars = ScriptUtf8::split(left.asString());
            const std::int64_t i = resolveIndex(index, chars.size());
            if (i < 0) fail(1, wanted, "a string of " + std::to_string(chars.size()) + " characters");
            return Value(std::move(chars[static_cast<std::size_t>(i)]));
        }
        case Value::Kind::Bytes: {
            const auto& bytes = *left.bytesData();
            const std::int64_t i = resolveIndex(index, bytes.size());
            if (i < 0) fail(1, wanted, "a byte array of " + std::to_string(bytes.size()));
            return Value(static_cast<int>(bytes[static_cast<std::size_t>(i)]));
        }
        default: fail(2, wanted, leftText + " is " + kindText(left) + ", not a list");
    }
}

}  // namespace

// The result is the key for method lookup in step(). Int and Double share "Number", so a method
// registered there serves both, and a record without a class name counts as "Object".
std::string ScriptEvaluator::typeName(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined: return "undefined";
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return "Boolean";
        case Value::Kind::Int:
        case Value::Kind::Double: return "Number";
        case Value::Kind::String: return "String";
        case Value::Kind::Array: return "Array";
        case Value::Kind::Object: return v.objectData()->className.empty() ? "Object" : v.objectData()->className;
        case Value::Kind::Bytes: return "ByteArray";
        case Value::Kind::Ref: return v.ref()->className();
    }
    return "Object";
}

// Read afresh at each use, so a GlobalVars replaced during the script is seen. A missing root or
// getter gives null, which the callers treat as having no fields.
Value ScriptEvaluator::globalVars() const {
    std::optional<ScriptRegistry::Root> gv = registry_.root(kGlobalVars);
    if (!gv || !gv->get) return Value::null();
    return gv->get();
}

// Tells whether a name leads to a value without computing the rest of the expression. A field that
// holds null still counts as known; functions and constructors are not asked.
bool ScriptEvaluator::knowsRoot(const std::string& name) const {
    if (registry_.root(name)) return true;
    const Value gv = globalVars();
    if (gv.isRef()) return gv.ref()->getField(name).has_value();
    if (const ObjectData* o = gv.objectData()) return o->find(name) != nullptr;
    return false;
}

// Evaluates from left to right and may itself run calls. A failure here throws before the function
// that wants the arguments is entered.
std::vector<Value> ScriptEvaluator::arguments(const std::vector<ScriptOperand>& args) const {
    std::vector<Value> out;
    out.reserve(args.size());
    for (const ScriptOperand& a : args) out.push_back(evaluate(a));
    return out;
}

Value ScriptEvaluator::evaluate(const ScriptOperand& operand) const {
    switch (operand.kind) {
        case ScriptOperand::Kind::Literal: return operand.literal;
        case ScriptOperand::Kind::Word:
            // A bare word is a name only if its root is known; otherwise it stands for itself.
            // Registering a root or adding a GlobalVars field can therefore change what the same
            // word in a script means.
            if (!operand.expression || !knowsRoot(operand.expression->root)) return operand.literal;
            return evaluate(*operand.expression);
        case ScriptOperand::Kind::Expression: break;
    }
    if (!operand.expression) return Value::null();
    return evaluate(*operand.expression);
}

Value ScriptEvaluator::evaluate(const ScriptExpression& expression) const {
    return prefix(expression, expression.steps.size());
}

Value ScriptEvaluator::rootValue(const ScriptExpression& e) const {
    // A function hides a constructor of the same name.
    if (e.rootCall) {
        if (std::optional<ScriptRegistry::Function> fn = registry_.function(e.root))
            return (*fn)(arguments(e.rootArgs));
        if (std::optional<ScriptRegistry::Function> ctor = registry_.constructor(e.root))
            return (*ctor)(arguments(e.rootArgs));
        fail(2, "a function or constructor " + e.root, "none");
    }
    // A registered root hides a GlobalVars field of the same name. One without a getter reads as
    // null, not as an error.
    if (std::optional<ScriptRegistry::Root> r = registry_.root(e.root)) {
        if (!r->get) return Value::null();
        return r->get();
    }
    const Value gv = globalVars();
    // Without GlobalVars the registered roots are the only names left, so the message lists them.
    if (gv.isNullish())
        fail(2, "a root or a field of GlobalVars named " + e.root,
             "none (roots: " + joinNames(registry_.rootNames()) + ")");
    if (gv.isRef()) {
        if (std::optional<Value> v = gv.ref()->getField(e.root)) return *v;
    } else if (const ObjectData* o = gv.objectData()) {
        if (const Value* v = o->find(e.root)) return *v;
    }
    fail(2, "a root or a field of GlobalVars named " + e.root, "none");
}

Value ScriptEvaluator::prefix(const ScriptExpression& e, std::size_t count) const {
    // A call whose left side is only names is first looked up by its whole dotted name
    // (tomeOfKnowledge.getWeaponInfo); only when no such function exists is the left side evaluated.
    std::size_t first = 0;
    Value v;
    bool haveValue = false;
    std::optional<std::string> dotted;
    // Only the first call matters, as any later one has a call on its left and so no dotted name.
    // In `a.b.f(1).c` the call is step 1: if "a.b.f" is a function, its result becomes the value
    // and `first` is 2, leaving just `.c`. Otherwise the walk starts from `a` at step 0.
    for (std::size_t k = 0; k < count; ++k) {
        if (e.steps[k].kind == ScriptExpression::Step::Kind::Call) {
            dotted = dottedCallName(e, k);
            if (dotted) {
                if (std::optional<ScriptRegistry::Function> fn = registry_.function(*dotted)) {
                    v = (*fn)(arguments(e.steps[k].args));
                    haveValue = true;
                    first = k + 1;
                } else if (!knowsRoot(e.root)) {
                    // Stops here so that the message can name both readings; rootValue() would
                    // report only the missing root.
                    fail(2, "a function " + *dotted + " or a value " + e.root, "neither");
                }
            }
            break;
        }
        if (e.steps[k].kind != ScriptExpression::Step::Kind::Field) break;
    }
    // With a count of 0 the root is the whole result, which is what assign() needs for a path of
    // one step.
    if (!haveValue) v = rootValue(e);
    for (std::size_t i = first; i < count; ++i) v = step(e, i, v);
    return v;
}

Value ScriptEvaluator::step(const ScriptExpression& e, std::size_t i, const Value& left) const {
    const ScriptExpression::Step& s = e.steps[i];
    const std::string leftText = render(e, i);
    switch (s.kind) {
        case ScriptExpression::Step::Kind::Field: return field(left, s.name, leftText);
        case ScriptExpression::Step::Kind::Index: return entry(left, s.index, leftText);
        case ScriptExpression::Step::Kind::Call: break;
    }
    // Tested before the type lookup, where null would count as a type without that method and fail
    // with code 2 in place of 1.
    if (left.isNullish()) fail(1, "a value to call " + s.name + " on", leftText + " is null");
    const std::string type = typeName(left);
    // The left value goes in as `self`; it has been computed before the arguments are.
    if (std::optional<ScriptRegistry::Method> m = registry_.method(type, s.name)) return (*m)(left, arguments(s.args));
    std::string wanted = "a method " + type + "." + s.name;
    if (std::optional<std::string> dotted = dottedCallName(e, i)) wanted = "a function " + *dotted + " or " + wanted;
    fail(2, wanted, "none");
}

// Writes `v` to the place the path names. The method is const because it changes the script's data
// and not the evaluator.
void ScriptEvaluator::assign(const ScriptExpression& path, const Value& v) const {
    // A bare name: a registered root takes the value through its setter, and any other name must
    // already be a field of GlobalVars, so a misspelt name fails and creates nothing.
    if (path.steps.empty()) {
        if (path.rootCall) fail(2, "a field or list entry to set", path.text);
        if (std::optional<ScriptRegistry::Root> r = registry_.root(path.root)) {
            if (!r->set) fail(2, "a root that can be set", path.root + " cannot be set");
            r->set(v);
            return;
        }
        const Value gv = globalVars();
        if (gv.isRef()) {
            // Asking for the field first separates an unknown name from a value that setField()
            // refuses.
            if (!gv.ref()->getField(path.root)) fail(2, "a root or a field of GlobalVars named " + path.root, "none");
            if (!gv.ref()->setField(path.root, v)) fail(2, "a value that fits GlobalVars." + path.root, toJson(v));
            return;
        }
        if (ObjectData* o = gv.objectData()) {
            if (!o->find(path.root)) fail(2, "a root or a field of GlobalVars named " + path.root, "none");
            // Works through the local `gv` because the pointer leads to the shared record, not to
            // a copy.
            o->set(path.root, v);
            return;
        }
        fail(2, "a root or a field of GlobalVars named " + path.root, "none");
    }

    // There is at least one step here, so the subtraction cannot wrap.
    const std::size_t last = path.steps.size() - 1;
    const ScriptExpression::Step& s = path.steps[last];
    // Calls inside the path do run here, so the target may be a field of something a function
    // returns.
    const Value container = prefix(path, last);
    const std::string leftText = render(path, last);
    if (s.kind == ScriptExpression::Step::Kind::Call) fail(2, "a field or list entry to set", path.text);

    if (s.kind == ScriptExpression::Step::Kind::Index) {
        const std::string wanted = "an entry [" + std::to_string(s.index) + "] of " + leftText + " to set";
        if (container.isNullish()) fail(1, wanted, leftText + " is null");
        ArrayData* a = container.arrayData();
        if (!a) fail(2, wanted, leftText + " is " + kindText(container) + ", not a list");
        const std::int64_t i = resolveIndex(s.index, a->dense.size());
        // Setting replaces an existing entry and does not grow the list: with 3 entries, -3 to 2
        // are accepted and 3 fails.
        if (i < 0) fail(1, wanted, "a list of " + std::to_string(a->dense.size()));
        a->dense[static_cast<std::size_t>(i)] = v;
        return;
    }

    switch (container.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: fail(1, "a value at " + leftText + " to set " + s.name + " of", leftText + " is null");
        case Value::Kind::Ref: {
            const auto& obj = container.ref();
            // As with GlobalVars, the field must exist before the value is tried, which gives the
            // two failures their own messages.
            if (!obj->getField(s.name))
                fail(2, "a field " + s.name + " of " + obj->className(),
                     "none (fields: " + joinNames(obj->fieldNames()) + ")");
            if (!obj->setField(s.name, v)) fail(2, "a value that fits " + obj->className() + "." + s.name, toJson(v));
            return;
        }
        case Value::Kind::Object:
        case Value::Kind::Array: {
            // field() derives the length from the entries, so it is refused here. Other names go
            // to set() with no test that they exist.
            if (container.isArray() && s.name == "length")
                fail(2, "a field that can be set", "the length of " + leftText);
            Value shared = container;  // the same record: values share their records
            shared.set(s.name, v);
            return;
        }
        // Numbers, strings, booleans and byte arrays end here, even where field() can read a
        // length from them.
        default: fail(2, "a record to set " + s.name + " of", leftText + " is " + kindText(container));
    }
}

}  // namespace gld
