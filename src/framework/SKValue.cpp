/*
 * Keeps the named values in one process-wide list that is searched from the front, so a later
 * record of a repeated name is reached only through all().
 */
#include "framework/SKValue.h"

#include "framework/StringTools.h"

namespace gld {
namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::vector<std::shared_ptr<SKValue>>& records() {
    static std::vector<std::shared_ptr<SKValue>> r;
    return r;
}

}  // namespace

const FieldTable<SKValue>& SKValue::fieldTable() {
    static const FieldTable<SKValue> t =
        FieldTable<SKValue>("SKValue").field("name", &SKValue::name).field("value", &SKValue::value);
    return t;
}

void SKValue::addValue(std::shared_ptr<SKValue> value) {
    // Null is dropped here, which lets getValue dereference each entry unchecked.
    if (value) records().push_back(std::move(value));
}

std::shared_ptr<SKValue> SKValue::getValue(std::string_view name) {
    for (const auto& v : records())
        if (v->name == name) return v;
    return nullptr;
}

const std::vector<std::shared_ptr<SKValue>>& SKValue::all() { return records(); }

std::string SKValue::toString() const { return StringTools::toString(*this); }

void SKValue::clear() { records().clear(); }

}  // namespace gld
