#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gld {

// One entry of a zip archive: its path inside the archive and its uncompressed bytes (shared,
// never changed after the reader made it).
struct ZipEntry {
    std::string name;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

}  // namespace gld
