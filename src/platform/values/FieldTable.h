#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/values/FieldConvert.h"
#include "platform/values/StringHash.h"
#include "platform/values/TypeDescription.h"
#include "platform/values/Value.h"

namespace gld {

// The one list of a record class's fields: name, kind and member, in the record's own order.
// That list serves saving (an anonymous object with the members in declaration order),
// restoring by name, reading and writing a field by a name built at run time, reflection and
// scripted play. A class declares it once:
//
//   const FieldTable<Horse>& Horse::fieldTable() {
//       static const FieldTable<Horse> t = FieldTable<Horse>("HorseObject")
//           .field("horseName", &Horse::horseName)
//           .field("health", &Horse::health)
//           .list("items", &Horse::items);
//       return t;
//   }
//
// The field kind follows from the member's type (see FieldType.h); list() makes a Value member an
// Array field. Constants and accessors are readable by name and listed by reflection but are not
// part of the stored form.
template <class T>
class FieldTable {
public:
    struct Field {
        std::string name;
        FieldType type;
        std::function<Value(const T&)> read;  // as scripts and reflection see it
        std::function<Value(const T&)> save;  // the stored form
        std::function<bool(T&, const Value&)> store;
    };
    struct Constant {
        std::string name;
        std::function<Value(const T&)> read;
    };
    struct Accessor {
        std::string name;
        Access access;
        std::function<Value(const T&)> get;         // empty for write-only
        std::function<bool(T&, const Value&)> set;  // empty for read-only
    };

    explicit FieldTable(std::string className) : className_(std::move(className)) {}

    template <class M>
    FieldTable& field(std::string name, M T::*member) {
        static_assert(FieldTypeOf<M>::supported,
                      "a field is bool, int32_t, uint32_t, double, std::string, std::optional<std::string>, "
                      "gld::Value or std::shared_ptr of a record class");
        Field f{std::move(name), FieldTypeOf<M>::type, [member](const T& o) { return FieldConvert::read(o.*member); },
                [member](const T& o) { return FieldConvert::save(o.*member); },
                [member](T& o, const Value& v) { return FieldConvert::store(o.*member, v); }};
        return add(std::move(f));
    }

    FieldTable& list(std::string name, Value T::*member) {
        Field f{std::move(name), FieldType::Array, [member](const T& o) { return o.*member; },
                [member](const T& o) { return o.*member; },
                [member](T& o, const Value& v) { return FieldConvert::storeList(o.*member, v); }};
        return add(std::move(f));
    }

    // An instance constant: a member read by name, never written.
    template <class M>
    FieldTable& constant(std::string name, M T::*member) {
        constants_.push_back({std::move(name), [member](const T& o) { return FieldConvert::read(o.*member); }});
        return *this;
    }
    FieldTable& constant(std::string name, Value value) {
        constants_.push_back({std::move(name), [value](const T&) { return value; }});
        return *this;
    }

    // An accessor: either function may be empty (read-only or write-only).
    FieldTable& accessor(std::string name, std::function<Value(const T&)> get,
                         std::function<bool(T&, const Value&)> set) {
        Access a = get && set ? Access::ReadWrite : get ? Access::ReadOnly : Access::WriteOnly;
        accessors_.push_back({std::move(name), a, std::move(get), std::move(set)});
        return *this;
    }

    // How a nested record of this class is made before its stored members are restored into it
    // (default: std::make_shared<T>()).
    FieldTable& factory(std::function<std::shared_ptr<T>()> make) {
        make_ = std::move(make);
        return *this;
    }

    const std::string& className() const { return className_; }
    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Constant>& constants() const { return constants_; }
    const std::vector<Accessor>& accessors() const { return accessors_; }

    std::vector<std::string> fieldNames() const {
        std::vector<std::string> out;
        out.reserve(fields_.size());
        for (const Field& f : fields_) out.push_back(f.name);
        return out;
    }

    const Field* find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &fields_[it->second];
    }

    // Reads a field, a constant or a readable accessor by name; nothing for other names.
    std::optional<Value> get(const T& o, std::string_view name) const {
        if (const Field* f = find(name)) return f->read(o);
        for (const Constant& c : constants_)
            if (c.name == name) return c.read(o);
        for (const Accessor& a : accessors_)
            if (a.name == name && a.get) return a.get(o);
        return std::nullopt;
    }

    // Stores into a field or a writable accessor by name, by the field's store rule. False when
    // there is no such field or the value does not fit it.
    bool set(T& o, std::string_view name, const Value& v) const {
        if (const Field* f = find(name)) return f->store(o, v);
        for (const Accessor& a : accessors_)
            if (a.name == name && a.set) return a.set(o, v);
        return false;
    }

    // The stored form: an anonymous object with every field in declaration order.
    Value save(const T& o) const {
        Value out = Value::object();
        ObjectData* d = out.objectData();
        d->members.reserve(fields_.size());
        for (const Field& f : fields_) d->members.emplace_back(f.name, f.save(o));
        return out;
    }

    // Restores the fields from a stored object (or a list's named members) by name. Members the
    // table does not know are ignored, fields the stored value lacks keep their values, and a
    // member that does not fit its field is refused with a trace line. False when one was refused
    // or the stored value is no object.
    bool restore(T& o, const Value& stored) const {
        const std::vector<std::pair<std::string, Value>>* members = nullptr;
        if (const ObjectData* d = stored.objectData()) members = &d->members;
        else if (const ArrayData* a = stored.arrayData()) members = &a->assoc;
        if (!members) {
            Trace::line("field table: " + className_ + " cannot be restored from a " + kindName(stored));
            return false;
        }
        bool all = true;
        for (const auto& [name, v] : *members) {
            const Field* f = find(name);
            if (!f) continue;
            if (!f->store(o, v)) {
                all = false;
                Trace::line("field table: " + className_ + "." + name + " (" + std::string(fieldTypeName(f->type)) +
                            ") refused a stored " + kindName(v));
            }
        }
        return all;
    }

    std::shared_ptr<T> make() const {
        if (make_) return make_();
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            return nullptr;
        }
    }

    // The class description of one instance, for getClassVariables.
    class Description : public TypeDescription {
    public:
        Description(const FieldTable& table, const T& object) : table_(table), object_(object) {}
        std::vector<std::string> variableNames() const override { return table_.fieldNames(); }
        std::vector<std::string> constantNames() const override {
            std::vector<std::string> out;
            for (const Constant& c : table_.constants_) out.push_back(c.name);
            return out;
        }
        std::vector<std::pair<std::string, Access>> accessorNames() const override {
            std::vector<std::pair<std::string, Access>> out;
            for (const Accessor& a : table_.accessors_) out.emplace_back(a.name, a.access);
            return out;
        }
        Value memberValue(std::string_view name) const override {
            auto v = table_.get(object_, name);
            return v ? *v : Value();
        }

    private:
        const FieldTable& table_;
        const T& object_;
    };

    Description describe(const T& o) const { return Description(*this, o); }

private:
    std::string className_;
    std::vector<Field> fields_;
    std::vector<Constant> constants_;
    std::vector<Accessor> accessors_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
    std::function<std::shared_ptr<T>()> make_;

    FieldTable& add(Field f) {
        if (index_.count(f.name)) {
            Trace::line("field table: " + className_ + " declares " + f.name + " twice; the first one is kept");
            return *this;
        }
        index_.emplace(f.name, fields_.size());
        fields_.push_back(std::move(f));
        return *this;
    }

    static std::string kindName(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Undefined: return "undefined";
            case Value::Kind::Null: return "null";
            case Value::Kind::Bool: return "Boolean";
            case Value::Kind::Int: return "int";
            case Value::Kind::Double: return "Number";
            case Value::Kind::String: return "String";
            case Value::Kind::Array: return "Array";
            case Value::Kind::Object: return "Object";
            case Value::Kind::Bytes: return "ByteArray";
            case Value::Kind::Ref: return v.ref()->className();
        }
        return "value";
    }
};

}  // namespace gld
