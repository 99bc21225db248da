#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/values/Value.h"

namespace gld {

// Writes the plain record of a typed catalogue record: members appended in order, each name once,
// without the look-up Value::set makes for a member that might already be there.
class RecordWriter {
public:
    explicit RecordWriter(std::size_t members) : record_(Value::object()), data_(record_.objectData()) {
        data_->members.reserve(members);
    }
    RecordWriter& add(std::string_view name, Value v) {
        data_->members.emplace_back(std::string(name), std::move(v));
        return *this;
    }
    Value done() { return std::move(record_); }

private:
    Value record_;
    ObjectData* data_;
};

}  // namespace gld
