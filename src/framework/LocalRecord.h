#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// A small local key/value record of the framework (the analytics client id lives in one). It is
// one file in FrameworkServices::recordsDirectory(): a JSON object of the members, written
// atomically (a temporary file renamed over the old one), so a crash leaves the old record or the
// new one. Any record name is allowed: the file is named by the name's bytes in hexadecimal
// unless the name is plain letters, digits and underscores. A record that cannot be read counts
// as empty, with a trace line.
class LocalRecord {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    explicit LocalRecord(std::string name);
    // The record named `name`, read from its file (empty when there is none).
    static LocalRecord open(std::string name) { return LocalRecord(std::move(name)); }

    const std::string& name() const { return name_; }
    // The member's value; undefined when absent.
    Value get(std::string_view key) const { return data_.get(key); }
    void set(std::string_view key, Value v) { data_.set(key, std::move(v)); }
    bool has(std::string_view key) const { return data_.has(key); }
    // Writes the members out; false (traced) when the storage fails.
    bool flush() const;

    std::filesystem::path file() const;
    static std::string fileNameOf(std::string_view name);

private:
    std::string name_;
    Value data_ = Value::object();
};

}  // namespace gld
