/*
 * Looks up, writes and lists a table's members by name with linear scans in declaration order.
 * Reads and writes go through the stored functions, so they act on the live variables, while
 * constants are returned from the table itself.
 */
#include "platform/values/StaticTable.h"

namespace gld {

std::optional<Value> StaticTable::getField(std::string_view name) const {
    for (const Variable& v : variables_)
        if (v.name == name) return v.read();
    for (const auto& [n, v] : constants_)
        if (n == name) return v;
    // An accessor without a getter is passed over, so a write-only name reads as nothing.
    for (const Accessor& a : accessors_)
        if (a.name == name && a.get) return a.get();
    return std::nullopt;
}

// Can be const because the stored functions change the variables they point to, not the table.
// Constants are not searched, so writing to one returns false.
bool StaticTable::set(std::string_view name, const Value& value) const {
    for (const Variable& v : variables_)
        if (v.name == name) return v.store(value);
    for (const Accessor& a : accessors_)
        if (a.name == name && a.set) return a.set(value);
    return false;
}

std::vector<std::string> StaticTable::variableNames() const {
    std::vector<std::string> out;
    for (const Variable& v : variables_) out.push_back(v.name);
    return out;
}

std::vector<std::string> StaticTable::constantNames() const {
    std::vector<std::string> out;
    for (const auto& c : constants_) out.push_back(c.first);
    return out;
}

std::vector<std::pair<std::string, Access>> StaticTable::accessorNames() const {
    std::vector<std::pair<std::string, Access>> out;
    for (const Accessor& a : accessors_) {
        Access k = a.get && a.set ? Access::ReadWrite : a.get ? Access::ReadOnly : Access::WriteOnly;
        out.emplace_back(a.name, k);
    }
    return out;
}

Value StaticTable::memberValue(std::string_view name) const {
    auto v = getField(name);
    return v ? *v : Value();
}

}  // namespace gld
