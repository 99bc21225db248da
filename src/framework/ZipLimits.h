#pragma once
#include <cstddef>

namespace gld {

// Bounds a zip archive from outside must keep. An archive that breaks one ends early with the
// entries read so far (a parse error).
struct ZipLimits {
    std::size_t maxArchiveBytes = std::size_t{256} << 20;
    std::size_t maxEntries = 10000;
    std::size_t maxEntryBytes = std::size_t{64} << 20;
    std::size_t maxTotalBytes = std::size_t{512} << 20;
    // Uncompressed bytes in all per byte of archive (a bomb expands far beyond this).
    double maxExpansion = 100;
};

}  // namespace gld
