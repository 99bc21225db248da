#pragma once
#include <string_view>

#include "platform/values/AccessorType.h"
#include "platform/values/FieldRecord.h"
#include "platform/values/TypeDescription.h"
#include "platform/values/Value.h"

namespace gld {

// Lists the members a class or an object declares: the names of its variables, then of its
// constants, then of the accessors whose access kind is `accessorType` ("readwrite", "readonly",
// "writeonly"; "all" for every accessor, "" for none). With `asValues` each name is replaced by
// the member's value. Returns a list, or null when there is nothing to list.
Value getClassVariables(const TypeDescription& cl, std::string_view accessorType = AccessorType::NONE,
                        bool asValues = false);

// An object with a field table.
template <HasFieldTable T>
Value getClassVariables(const T& object, std::string_view accessorType = AccessorType::NONE, bool asValues = false) {
    return getClassVariables(T::fieldTable().describe(object), accessorType, asValues);
}

// A value: a class instance by its class's description (its fields only when it has no field
// table); plain lists and objects declare nothing and give null.
Value getClassVariables(const Value& object, std::string_view accessorType = AccessorType::NONE, bool asValues = false);

}  // namespace gld
