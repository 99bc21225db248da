#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/values/FieldType.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/Value.h"

namespace gld {

template <class T>
class FieldTable;

// A class whose instances are described by a field table: `static const FieldTable<T>& fieldTable()`.
template <class T>
concept HasFieldTable = requires {
    { T::fieldTable() } -> std::same_as<const FieldTable<T>&>;
};

// The member types a field can have, and the field kind each one gets.
template <class M>
struct FieldTypeOf {
    static constexpr bool supported = false;
};
template <>
struct FieldTypeOf<bool> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::Bool;
};
template <>
struct FieldTypeOf<std::int32_t> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::Int;
};
template <>
struct FieldTypeOf<std::uint32_t> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::Uint;
};
template <>
struct FieldTypeOf<double> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::Number;
};
template <>
struct FieldTypeOf<std::string> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::String;
};
template <>
struct FieldTypeOf<std::optional<std::string>> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::String;
};
template <>
struct FieldTypeOf<Value> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::Object;
};
template <HasFieldTable R>
struct FieldTypeOf<std::shared_ptr<R>> {
    static constexpr bool supported = true;
    static constexpr FieldType type = FieldType::Record;
};

// Reading a member as a value and storing a value into a member, by the store rules of its
// field kind. Every integer store goes through toInt32/toUint32. A store returns false when the
// value does not fit the member (which then keeps its value).
struct FieldConvert {
    static Value read(bool m) { return Value(m); }
    static Value read(std::int32_t m) { return Value(m); }
    static Value read(std::uint32_t m) { return Value(m); }
    static Value read(double m) { return Value(m); }
    static Value read(const std::string& m) { return Value(m); }
    static Value read(const std::optional<std::string>& m) { return m ? Value(*m) : Value::null(); }
    static Value read(const Value& m) { return m; }
    // A nested record reads as a reference to it (when it is a value object) so that writes
    // through it reach it; its stored form is written by save().
    template <HasFieldTable R>
    static Value read(const std::shared_ptr<R>& m) {
        if (!m) return Value::null();
        if constexpr (std::is_base_of_v<ValueObject, R>) {
            return Value(std::shared_ptr<ValueObject>(m));
        } else {
            return R::fieldTable().save(*m);
        }
    }

    template <class M>
    static Value save(const M& m) {
        return read(m);
    }
    template <HasFieldTable R>
    static Value save(const std::shared_ptr<R>& m) {
        return m ? R::fieldTable().save(*m) : Value::null();
    }

    static bool store(bool& m, const Value& v) {
        m = v.toBool();
        return true;
    }
    static bool store(std::int32_t& m, const Value& v) {
        m = toInt32(v.toNumber());
        return true;
    }
    static bool store(std::uint32_t& m, const Value& v) {
        m = toUint32(v.toNumber());
        return true;
    }
    static bool store(double& m, const Value& v) {
        m = v.toNumber();
        return true;
    }
    static bool store(std::string& m, const Value& v) {
        m = v.isNullish() ? std::string() : v.toString();
        return true;
    }
    static bool store(std::optional<std::string>& m, const Value& v) {
        if (v.isNullish()) m.reset();
        else m = v.toString();
        return true;
    }
    static bool store(Value& m, const Value& v) {
        m = v.isUndefined() ? Value::null() : v;
        return true;
    }
    static bool storeList(Value& m, const Value& v) {
        if (v.isNullish()) {
            m = Value::null();
            return true;
        }
        if (!v.isArray()) return false;
        m = v;
        return true;
    }
    // A nested record takes null, another record of its class (shared), or an object (or a list
    // with named members) whose members restore a new record by name.
    template <HasFieldTable R>
    static bool store(std::shared_ptr<R>& m, const Value& v) {
        if (v.isNullish()) {
            m.reset();
            return true;
        }
        if (v.isRef()) {
            if (auto same = std::dynamic_pointer_cast<R>(v.ref())) {
                m = std::move(same);
                return true;
            }
            return false;
        }
        if (!v.isObject() && !v.isArray()) return false;
        std::shared_ptr<R> fresh = R::fieldTable().make();
        if (!fresh) return false;
        R::fieldTable().restore(*fresh, v);
        m = std::move(fresh);
        return true;
    }
};

}  // namespace gld
