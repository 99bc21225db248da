#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// How an accessor may be used.
enum class Access { ReadWrite, ReadOnly, WriteOnly };

// What a class declares, as the reflection utility lists it: its variables, its constants and its
// accessors with their access kind, each group in declaration order, and the value of a member by
// name. For an object these are the members of its class; for a class, its static members.
class TypeDescription {
public:
    virtual ~TypeDescription() = default;
    virtual std::vector<std::string> variableNames() const = 0;
    virtual std::vector<std::string> constantNames() const = 0;
    virtual std::vector<std::pair<std::string, Access>> accessorNames() const = 0;
    // The member's value; undefined for a name it does not know or cannot read.
    virtual Value memberValue(std::string_view name) const = 0;
};

}  // namespace gld
