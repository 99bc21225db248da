/*
 * Turns the tagged value into something the rest of the game can convert, index, search, compare
 * and copy. The kind tag picks the payload: a union for Booleans and numbers, p_ for text, lists,
 * objects and bytes, ref_ for class instances. Since copies of a value share what p_ and ref_
 * point at, push, setAt and set change what other holders see. Conversions build on each other:
 * toInt goes through toNumber, which reads a list through toString, which walks nested lists with
 * joinList. deepCopy breaks the sharing by rebuilding the graph of lists and objects.
 */
#include "platform/values/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/values/NumberFormat.h"

namespace gld {

// A linear search that returns the first match. The pointer leads into `members`, so appending or
// removing a member can leave it dangling.
const Value* ObjectData::find(std::string_view name) const {
    for (const auto& [k, v] : members)
        if (k == name) return &v;
    return nullptr;
}

Value* ObjectData::find(std::string_view name) {
    for (auto& [k, v] : members)
        if (k == name) return &v;
    return nullptr;
}

// Replacing a value keeps the member's place in the order; a new name goes to the end.
void ObjectData::set(std::string_view name, Value v) {
    if (Value* slot = find(name)) {
        *slot = std::move(v);
        return;
    }
    members.emplace_back(std::string(name), std::move(v));
}

bool ObjectData::remove(std::string_view name) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first == name) {
            // Erasing invalidates `it`, so the method returns at once. The remaining members keep
            // their order.
            members.erase(it);
            return true;
        }
    }
    return false;
}

// An empty pointer becomes null, so a value built here with Kind::Ref has an instance behind it.
// toString, get, set and has dereference ref_ without a check and depend on that.
Value::Value(std::shared_ptr<ValueObject> ref) {
    if (ref) {
        kind_ = Kind::Ref;
        ref_ = std::move(ref);
    } else {
        kind_ = Kind::Null;
    }
}

Value Value::array() {
    Value v;
    v.kind_ = Kind::Array;
    v.p_ = std::make_shared<ArrayData>();
    return v;
}

Value Value::array(std::vector<Value> dense) {
    Value v = array();
    v.ap()->dense = std::move(dense);
    return v;
}

Value Value::object(std::string className) {
    Value v;
    v.kind_ = Kind::Object;
    v.p_ = std::make_shared<ObjectData>();
    v.op()->className = std::move(className);
    return v;
}

Value Value::bytes(std::vector<std::uint8_t> b) {
    Value v;
    v.kind_ = Kind::Bytes;
    v.p_ = std::make_shared<std::vector<std::uint8_t>>(std::move(b));
    return v;
}

// Zero, NaN, empty text, null and undefined are false. Everything else is true, including an empty
// list and the text "0".
bool Value::toBool() const {
    switch (kind_) {
        case Kind::Bool: return b_;
        case Kind::Int: return i_ != 0;
        case Kind::Double: return d_ != 0 && !std::isnan(d_);
        case Kind::String: return !sp()->empty();
        case Kind::Undefined:
        case Kind::Null: return false;
        default: return true;
    }
}

double Value::toNumber() const {
    switch (kind_) {
        case Kind::Bool: return b_ ? 1 : 0;
        case Kind::Int: return static_cast<double>(i_);
        case Kind::Double: return d_;
        case Kind::Null: return 0;
        case Kind::String: return parseNumber(*sp());
        case Kind::Array: return parseNumber(toString());
        default: return NAN;
    }
}

// The detour through double drops low bits of integers beyond 2^53; asInt returns the stored
// 64-bit integer unchanged.
std::int64_t Value::toInt() const { return toInt32(toNumber()); }

namespace {
// The text form of a list visits at most this many elements and stops growing past this size, so
// a list that shares its sub-lists many times over cannot make it run away.
constexpr std::size_t kJoinBudget = std::size_t{1} << 20;
// Tested before each element, not after, so one long element can carry the text past this size.
constexpr std::size_t kJoinMaxText = std::size_t{1} << 24;
}  // namespace

// Elements joined with ","; null and undefined elements are empty, and a list that holds itself
// is empty where it recurs.
void Value::joinList(const ArrayData& a, std::string& out, std::size_t& budget, std::vector<const ArrayData*>& open) {
    // `open` holds the lists on the path from the root down to here, not every list visited. With
    // a = [1, a, 2] the inner a adds nothing and the text is "1,,2", while a sub-list that merely
    // appears twice is written twice.
    if (std::find(open.begin(), open.end(), &a) != open.end()) return;
    open.push_back(&a);
    for (std::size_t i = 0; i < a.dense.size(); ++i) {
        // `budget` and `out` are shared by the whole walk, so once a limit is hit in a nested list
        // the enclosing lists stop as well. The text is cut there without a mark.
        if (budget == 0 || out.size() > kJoinMaxText) break;
        --budget;
        // The comma depends on the index, not on the text so far, so empty elements keep their
        // place: [1, null, 3] gives "1,,3".
        if (i) out += ",";
        const Value& x = a.dense[i];
        if (x.isArray()) joinList(*x.ap(), out, budget, open);
        else if (!x.isNullish()) out += x.toString();
    }
    open.pop_back();
}

std::string Value::toString() const {
    switch (kind_) {
        case Kind::Undefined: return "undefined";
        case Kind::Null: return "null";
        case Kind::Bool: return b_ ? "true" : "false";
        case Kind::Int: return std::to_string(i_);
        case Kind::Double: return formatNumber(d_);
        case Kind::String: return *sp();
        // The text covers the dense part; named members of the list do not appear in it.
        case Kind::Array: {
            std::string out;
            std::size_t budget = kJoinBudget;
            std::vector<const ArrayData*> open;
            joinList(*ap(), out, budget, open);
            return out;
        }
        case Kind::Object:
            return "[object " + (op()->className.empty() ? std::string("Object") : op()->className) + "]";
        case Kind::Bytes: return std::string(bp()->begin(), bp()->end());
        case Kind::Ref: return "[object " + ref_->className() + "]";
    }
    return {};
}

// Returns a reference, so other kinds need an empty string that outlives the call, hence the
// static. For text, the reference lasts while some value still shares that string.
const std::string& Value::asString() const {
    static const std::string empty;
    return kind_ == Kind::String ? *sp() : empty;
}

// For text this counts bytes, not characters. Named members of a list are not counted.
std::size_t Value::length() const {
    if (kind_ == Kind::Array) return ap()->dense.size();
    if (kind_ == Kind::String) return sp()->size();
    return 0;
}

Value Value::at(std::size_t i) const {
    if (kind_ != Kind::Array || i >= ap()->dense.size()) return Value();
    return ap()->dense[i];
}

void Value::push(Value v) {
    if (kind_ == Kind::Array) ap()->dense.push_back(std::move(v));
}

void Value::setAt(std::size_t i, Value v) {
    if (kind_ != Kind::Array) return;
    // Writing index 3 of an empty list resizes it to 4, leaving 0 to 2 undefined.
    if (i >= ap()->dense.size()) ap()->dense.resize(i + 1);
    ap()->dense[i] = std::move(v);
}

// On a list the name is looked up among the named members alone, so "0" does not reach the first
// dense element.
Value Value::get(std::string_view name) const {
    if (kind_ == Kind::Object) {
        if (const Value* v = op()->find(name)) return *v;
        return Value();
    }
    if (kind_ == Kind::Array) {
        for (const auto& [k, v] : ap()->assoc)
            if (k == name) return v;
        return Value();
    }
    if (kind_ == Kind::Ref) {
        if (auto v = ref_->getField(name)) return *v;
    }
    return Value();
}

// Kinds without members ignore the call. For a class instance the result of setField is dropped,
// so the caller gets no sign that a write was turned down.
void Value::set(std::string_view name, Value v) {
    if (kind_ == Kind::Object) {
        op()->set(name, std::move(v));
    } else if (kind_ == Kind::Array) {
        for (auto& [k, slot] : ap()->assoc) {
            if (k == name) {
                slot = std::move(v);
                return;
            }
        }
        ap()->assoc.emplace_back(std::string(name), std::move(v));
    } else if (kind_ == Kind::Ref) {
        ref_->setField(name, v);
    }
}

// Tells a member that holds undefined from one that is missing, which get cannot do.
bool Value::has(std::string_view name) const {
    if (kind_ == Kind::Object) return op()->find(name) != nullptr;
    if (kind_ == Kind::Array) {
        for (const auto& [k, v] : ap()->assoc)
            if (k == name) return true;
    }
    if (kind_ == Kind::Ref) return ref_->getField(name).has_value();
    return false;
}

// Stricter than strictEquals about numbers: Int 1 and Double 1.0 differ in kind and are not
// identical. Text compares by content, lists, objects and bytes by shared storage.
bool Value::identical(const Value& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Undefined:
        case Kind::Null: return true;
        case Kind::Bool: return b_ == o.b_;
        case Kind::Int: return i_ == o.i_;
        case Kind::Double: return d_ == o.d_;
        case Kind::String: return *sp() == *o.sp();
        case Kind::Array: return p_ == o.p_;
        case Kind::Object: return p_ == o.p_;
        case Kind::Bytes: return p_ == o.p_;
        case Kind::Ref: return ref_ == o.ref_;
    }
    return false;
}

namespace {
// `seen` maps the address of each source list or object to its copy, so sharing survives: if b
// appears twice in a list, the copy holds one new b twice.
Value deepCopyImpl(const Value& v, std::unordered_map<const void*, Value>& seen) {
    if (const ArrayData* a = v.arrayData()) {
        if (auto it = seen.find(a); it != seen.end()) return it->second;
        Value out = Value::array();
        // Registered before the elements are copied, or a list that holds itself would recurse
        // without end. The entry shares storage with `out`, so it fills up as `o` does.
        seen.emplace(a, out);
        ArrayData* o = out.arrayData();
        o->dense.reserve(a->dense.size());
        for (const Value& x : a->dense) o->dense.push_back(deepCopyImpl(x, seen));
        for (const auto& [k, x] : a->assoc) o->assoc.emplace_back(k, deepCopyImpl(x, seen));
        return out;
    }
    if (const ObjectData* ob = v.objectData()) {
        if (auto it = seen.find(ob); it != seen.end()) return it->second;
        Value out = Value::object(ob->className);
        seen.emplace(ob, out);
        ObjectData* o = out.objectData();
        o->members.reserve(ob->members.size());
        for (const auto& [k, x] : ob->members) o->members.emplace_back(k, deepCopyImpl(x, seen));
        return out;
    }
    // Not entered in `seen`, so a byte array held in two places comes out as two arrays.
    if (const auto* b = v.bytesData()) return Value::bytes(*b);
    return v;  // scalars, strings (immutable) and class references
}
}  // namespace

Value Value::deepCopy() const {
    std::unordered_map<const void*, Value> seen;
    return deepCopyImpl(*this, seen);
}

}  // namespace gld
