#pragma once

namespace gld {

// What the running process holds in memory.
class ProcessMemory {
public:
    // The resident size in MiB (from /proc/self/statm); 0 when it cannot be read.
    static double residentMb();
};

}  // namespace gld
