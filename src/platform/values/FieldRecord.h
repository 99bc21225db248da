#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/FieldTable.h"
#include "platform/values/TypeDescription.h"
#include "platform/values/Value.h"

namespace gld {

// A value object that can describe its class for reflection.
class DescribedObject {
public:
    virtual ~DescribedObject() = default;
    virtual std::unique_ptr<TypeDescription> describeClass() const = 0;
};

// Base of a record class with a field table: its instances are value objects whose fields are
// read and written by name through the table, so a Value can point at them and scripted play can
// reach their fields.
//
//   class Horse : public FieldRecord<Horse> {
//   public:
//       static const FieldTable<Horse>& fieldTable();
//       std::string horseName;
//       ...
//   };
template <class T>
class FieldRecord : public ValueObject, public DescribedObject {
public:
    std::string className() const override { return T::fieldTable().className(); }
    std::vector<std::string> fieldNames() const override { return T::fieldTable().fieldNames(); }
    std::optional<Value> getField(std::string_view name) const override { return T::fieldTable().get(self(), name); }
    bool setField(std::string_view name, const Value& v) override { return T::fieldTable().set(self(), name, v); }

    // The stored form (an anonymous object of the fields in declaration order) and its restore.
    Value saveFields() const { return T::fieldTable().save(self()); }
    bool restoreFields(const Value& stored) { return T::fieldTable().restore(self(), stored); }

    std::unique_ptr<TypeDescription> describeClass() const override {
        using D = typename FieldTable<T>::Description;
        return std::make_unique<D>(T::fieldTable(), self());
    }

private:
    const T& self() const { return static_cast<const T&>(*this); }
    T& self() { return static_cast<T&>(*this); }
};

}  // namespace gld
