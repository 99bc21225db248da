#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/FieldRecord.h"

namespace gld {

// One named text value of the configuration file, kept in one list in file order.
class SKValue : public FieldRecord<SKValue> {
public:
    static const FieldTable<SKValue>& fieldTable();

    SKValue() = default;
    SKValue(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    std::string name;
    std::string value;

    static void addValue(std::shared_ptr<SKValue> value);
    // The first record of that name, or nullptr.
    static std::shared_ptr<SKValue> getValue(std::string_view name);
    static const std::vector<std::shared_ptr<SKValue>>& all();
    // "{name:..., value:...}".
    std::string toString() const;
    // Forgets every record (tests).
    static void clear();
};

}  // namespace gld
