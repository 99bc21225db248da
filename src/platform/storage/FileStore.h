#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/storage/StoreResult.h"
#include "platform/values/Value.h"

namespace gld {

// Whole files in the application-storage folder (the phones' store): "<dataDir>/<name>", the
// file name being the record name. Writes are atomic (see AtomicFile). A file whose value cannot
// be decoded reads as Unreadable, stays in place and is copied beside itself as "<name>.bad-<n>",
// with a trace line naming it. Names are letters, digits and underscores; others are refused.
class FileStore {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    struct Bytes {
        StoreStatus status = StoreStatus::Missing;
        std::vector<std::uint8_t> bytes;
    };

    explicit FileStore(std::filesystem::path dataDir);

    Bytes readFile(std::string_view name) const;
    bool writeFile(std::string_view name, std::span<const std::uint8_t> bytes);

    // All bytes of the file, and one AMF3 value decoded from their start (what follows is ignored).
    StoreResult readValue(std::string_view name);
    // Creates or replaces the file with nothing but the AMF3 encoding of the value.
    bool writeValue(std::string_view name, const Value& v);

    bool exists(std::string_view name) const;
    bool remove(std::string_view name);

    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path pathOf(std::string_view name) const { return dir_ / std::string(name); }

private:
    std::filesystem::path dir_;
    std::vector<std::uint8_t> buffer_;  // reused by every value write
    bool checkName(std::string_view name) const;
};

}  // namespace gld
