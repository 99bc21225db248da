/*
 * Builds the member list of a class or object. The Value overload finds a TypeDescription for the
 * instance, or wraps its field names in one, and passes it to the first overload, which does all
 * the collecting.
 */
#include "platform/values/Reflection.h"

#include <string>
#include <vector>

namespace gld {
namespace {

// A filter that equals none of the known kinds matches no accessor.
bool matches(Access a, std::string_view filter) {
    if (filter == AccessorType::ALL) return true;
    switch (a) {
        case Access::ReadWrite: return filter == AccessorType::READ_WRITE;
        case Access::ReadOnly: return filter == AccessorType::READ_ONLY;
        case Access::WriteOnly: return filter == AccessorType::WRITE_ONLY;
    }
    return false;
}

// A class instance known only by its field names.
class FieldsOnly : public TypeDescription {
public:
    explicit FieldsOnly(const ValueObject& o) : o_(o) {}
    std::vector<std::string> variableNames() const override { return o_.fieldNames(); }
    std::vector<std::string> constantNames() const override { return {}; }
    std::vector<std::pair<std::string, Access>> accessorNames() const override { return {}; }
    Value memberValue(std::string_view name) const override {
        auto v = o_.getField(name);
        return v ? *v : Value();
    }

private:
    // Borrowed, so the adapter must not outlive the object; below it exists only as a temporary
    // for one call.
    const ValueObject& o_;
};

}  // namespace

Value getClassVariables(const TypeDescription& cl, std::string_view accessorType, bool asValues) {
    // The order is variables, constants, accessors, and a name found in two groups is listed
    // twice.
    std::vector<std::string> names = cl.variableNames();
    for (std::string& c : cl.constantNames()) names.push_back(std::move(c));
    if (accessorType != AccessorType::NONE) {
        for (auto& [name, access] : cl.accessorNames())
            if (matches(access, accessorType)) names.push_back(std::move(name));
    }
    if (names.empty()) return Value::null();
    Value out = Value::array();
    ArrayData* a = out.arrayData();
    a->dense.reserve(names.size());
    // Values are looked up by name, so the lookup must come before the name is moved away; each
    // entry does only one of the two.
    for (std::string& n : names) a->dense.push_back(asValues ? cl.memberValue(n) : Value(std::move(n)));
    return out;
}

Value getClassVariables(const Value& object, std::string_view accessorType, bool asValues) {
    if (!object.isRef()) return Value::null();
    const ValueObject& o = *object.ref();
    // A described object is tried first, then one that is itself a TypeDescription, as StaticTable
    // is; field names alone are the last resort because they carry no constants or accessors.
    if (const auto* described = dynamic_cast<const DescribedObject*>(&o)) {
        std::unique_ptr<TypeDescription> d = described->describeClass();
        return getClassVariables(*d, accessorType, asValues);
    }
    if (const auto* table = dynamic_cast<const TypeDescription*>(&o))
        return getClassVariables(*table, accessorType, asValues);
    return getClassVariables(FieldsOnly(o), accessorType, asValues);
}

}  // namespace gld
