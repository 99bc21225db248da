#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/storage/StoreResult.h"
#include "platform/values/Value.h"

namespace gld {

// Named records of members (the desktop's local records): one file per record,
// "<dataDir>/<name>.record", holding one AMF3 anonymous object of the record's members. Writes are
// atomic (see AtomicFile). A record that cannot be decoded reads as Unreadable, not as missing;
// its file stays in place and a copy is kept beside it as "<name>.record.bad-<n>", with a trace
// line naming it. Names are letters, digits and underscores; others are refused with a trace.
class RecordStore {
public:
    static constexpr std::size_t kMaxRecordBytes = std::size_t{64} << 20;

    explicit RecordStore(std::filesystem::path dataDir);

    // The record's members as an anonymous object: the stored members when Ok, none otherwise
    // (a record that does not exist reads as one without members). A stored list with named
    // members counts as an object of those members.
    StoreResult read(std::string_view name);

    // Replaces the record with these members (an object, or a list's named members). False, with a
    // trace line, when the name is refused or the storage fails; the old record then stays whole.
    bool write(std::string_view name, const Value& members);

    // Clears the record, which removes it. True when it is gone.
    bool remove(std::string_view name);
    bool exists(std::string_view name) const;

    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path pathOf(std::string_view name) const;

private:
    std::filesystem::path dir_;
    bool checkName(std::string_view name) const;
};

}  // namespace gld
