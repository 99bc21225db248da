#pragma once
#include <string_view>

namespace gld {

// The kinds of field a field table knows, with the store rule of each:
//   Bool    any value by its truth (0, NaN, "", null and undefined are false)
//   Int     any value as a number, truncated towards zero and wrapped to 32 bits (NaN gives 0)
//   Uint    the same, wrapped into 0..2^32-1
//   Number  any value as a number (undefined and non-numeric text give NaN)
//   String  any value by its text form; null and undefined give null (or "" where the member
//           cannot hold null)
//   Array   a list, or null; anything else is refused and the field keeps its value
//   Object  any value; undefined is stored as null
//   Record  a nested record: null, or an object whose members restore a new record by name
enum class FieldType { Bool, Int, Uint, Number, String, Array, Object, Record };

constexpr std::string_view fieldTypeName(FieldType t) {
    switch (t) {
        case FieldType::Bool: return "Boolean";
        case FieldType::Int: return "int";
        case FieldType::Uint: return "uint";
        case FieldType::Number: return "Number";
        case FieldType::String: return "String";
        case FieldType::Array: return "Array";
        case FieldType::Object: return "Object";
        case FieldType::Record: return "Record";
    }
    return "?";
}

}  // namespace gld
