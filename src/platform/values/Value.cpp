#include "platform/values/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/values/NumberFormat.h"

namespace gld {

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
            members.erase(it);
            return true;
        }
    }
    return false;
}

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
    v.arr_ = std::make_shared<ArrayData>();
    return v;
}

Value Value::array(std::vector<Value> dense) {
    Value v = array();
    v.arr_->dense = std::move(dense);
    return v;
}

Value Value::object(std::string className) {
    Value v;
    v.kind_ = Kind::Object;
    v.obj_ = std::make_shared<ObjectData>();
    v.obj_->className = std::move(className);
    return v;
}

Value Value::bytes(std::vector<std::uint8_t> b) {
    Value v;
    v.kind_ = Kind::Bytes;
    v.bytes_ = std::make_shared<std::vector<std::uint8_t>>(std::move(b));
    return v;
}

bool Value::toBool() const {
    switch (kind_) {
        case Kind::Bool: return b_;
        case Kind::Int: return i_ != 0;
        case Kind::Double: return d_ != 0 && !std::isnan(d_);
        case Kind::String: return !s_->empty();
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
        case Kind::String: {
            const std::string& s = *s_;
            std::size_t a = s.find_first_not_of(" \t\n\r");
            if (a == std::string::npos) return 0;
            std::size_t b = s.find_last_not_of(" \t\n\r");
            double d = 0;
            const char* first = s.data() + a;
            const char* last = s.data() + b + 1;
            auto [p, ec] = std::from_chars(first, last, d);
            if (ec != std::errc() || p != last) return NAN;
            return d;
        }
        default: return NAN;
    }
}

std::int64_t Value::toInt() const { return toInt32(toNumber()); }

std::string Value::toString() const {
    switch (kind_) {
        case Kind::Undefined: return "undefined";
        case Kind::Null: return "null";
        case Kind::Bool: return b_ ? "true" : "false";
        case Kind::Int: return std::to_string(i_);
        case Kind::Double: return formatNumber(d_);
        case Kind::String: return *s_;
        case Kind::Array: {
            std::string out;
            for (std::size_t i = 0; i < arr_->dense.size(); ++i) {
                if (i) out += ",";
                if (!arr_->dense[i].isNullish()) out += arr_->dense[i].toString();
            }
            return out;
        }
        case Kind::Object: return "[object " + (obj_->className.empty() ? std::string("Object") : obj_->className) + "]";
        case Kind::Bytes: return std::string(bytes_->begin(), bytes_->end());
        case Kind::Ref: return "[object " + ref_->className() + "]";
    }
    return {};
}

const std::string& Value::asString() const {
    static const std::string empty;
    return kind_ == Kind::String ? *s_ : empty;
}

std::size_t Value::length() const {
    if (kind_ == Kind::Array) return arr_->dense.size();
    if (kind_ == Kind::String) return s_->size();
    return 0;
}

Value Value::at(std::size_t i) const {
    if (kind_ != Kind::Array || i >= arr_->dense.size()) return Value();
    return arr_->dense[i];
}

void Value::push(Value v) {
    if (kind_ == Kind::Array) arr_->dense.push_back(std::move(v));
}

void Value::setAt(std::size_t i, Value v) {
    if (kind_ != Kind::Array) return;
    if (i >= arr_->dense.size()) arr_->dense.resize(i + 1);
    arr_->dense[i] = std::move(v);
}

Value Value::get(std::string_view name) const {
    if (kind_ == Kind::Object) {
        if (const Value* v = obj_->find(name)) return *v;
        return Value();
    }
    if (kind_ == Kind::Array) {
        for (const auto& [k, v] : arr_->assoc)
            if (k == name) return v;
        return Value();
    }
    if (kind_ == Kind::Ref) {
        if (auto v = ref_->getField(name)) return *v;
    }
    return Value();
}

void Value::set(std::string_view name, Value v) {
    if (kind_ == Kind::Object) {
        obj_->set(name, std::move(v));
    } else if (kind_ == Kind::Array) {
        for (auto& [k, slot] : arr_->assoc) {
            if (k == name) {
                slot = std::move(v);
                return;
            }
        }
        arr_->assoc.emplace_back(std::string(name), std::move(v));
    } else if (kind_ == Kind::Ref) {
        ref_->setField(name, v);
    }
}

bool Value::has(std::string_view name) const {
    if (kind_ == Kind::Object) return obj_->find(name) != nullptr;
    if (kind_ == Kind::Array) {
        for (const auto& [k, v] : arr_->assoc)
            if (k == name) return true;
    }
    if (kind_ == Kind::Ref) return ref_->getField(name).has_value();
    return false;
}

bool Value::identical(const Value& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Undefined:
        case Kind::Null: return true;
        case Kind::Bool: return b_ == o.b_;
        case Kind::Int: return i_ == o.i_;
        case Kind::Double: return d_ == o.d_;
        case Kind::String: return *s_ == *o.s_;
        case Kind::Array: return arr_ == o.arr_;
        case Kind::Object: return obj_ == o.obj_;
        case Kind::Bytes: return bytes_ == o.bytes_;
        case Kind::Ref: return ref_ == o.ref_;
    }
    return false;
}

namespace {
Value deepCopyImpl(const Value& v, std::unordered_map<const void*, Value>& seen) {
    if (const ArrayData* a = v.arrayData()) {
        if (auto it = seen.find(a); it != seen.end()) return it->second;
        Value out = Value::array();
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
    if (const auto* b = v.bytesData()) return Value::bytes(*b);
    return v;  // scalars, strings (immutable) and class references
}
}  // namespace

Value Value::deepCopy() const {
    std::unordered_map<const void*, Value> seen;
    return deepCopyImpl(*this, seen);
}

}  // namespace gld
