#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/values/FieldConvert.h"
#include "platform/values/TypeDescription.h"
#include "platform/values/Value.h"

namespace gld {

// The static members of a class or module (a table of constants, a module's state), declared
// once: for reflection of the class itself, for reading and writing them by name, and for
// scripted play, which reaches a module as a value object.
//
//   static const StaticTable t = StaticTable("DeviceCodes")
//       .constant("IPHONE_4", "iPhone3,1")
//       .variable("lastCode", &DeviceCodes::lastCode);
class StaticTable : public ValueObject, public TypeDescription {
public:
    explicit StaticTable(std::string className) : className_(std::move(className)) {}

    // A static variable, stored by the rules of its field kind. The variable must outlive the
    // table (a static or a global).
    template <class M>
    StaticTable& variable(std::string name, M* slot) {
        static_assert(FieldTypeOf<M>::supported, "a static variable has one of the field types");
        variables_.push_back({std::move(name), [slot] { return FieldConvert::read(*slot); },
                              [slot](const Value& v) { return FieldConvert::store(*slot, v); }});
        return *this;
    }
    StaticTable& constant(std::string name, Value value) {
        constants_.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    StaticTable& accessor(std::string name, std::function<Value()> get, std::function<bool(const Value&)> set) {
        accessors_.push_back({std::move(name), std::move(get), std::move(set)});
        return *this;
    }

    // ValueObject: the variables are its fields; constants and readable accessors read by name.
    std::string className() const override { return className_; }
    std::vector<std::string> fieldNames() const override { return variableNames(); }
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override { return set(name, v); }
    bool set(std::string_view name, const Value& v) const;

    // TypeDescription.
    std::vector<std::string> variableNames() const override;
    std::vector<std::string> constantNames() const override;
    std::vector<std::pair<std::string, Access>> accessorNames() const override;
    Value memberValue(std::string_view name) const override;

    std::size_t constantCount() const { return constants_.size(); }

private:
    struct Variable {
        std::string name;
        std::function<Value()> read;
        std::function<bool(const Value&)> store;
    };
    struct Accessor {
        std::string name;
        std::function<Value()> get;
        std::function<bool(const Value&)> set;
    };
    std::string className_;
    std::vector<Variable> variables_;
    std::vector<std::pair<std::string, Value>> constants_;
    std::vector<Accessor> accessors_;
};

}  // namespace gld
