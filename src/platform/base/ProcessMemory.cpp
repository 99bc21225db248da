/*
 * Reads the second field of /proc/self/statm, a count of resident pages, and turns it into MiB
 * with the system's page size: 256 pages of 4096 bytes give 1.0.
 */
#include "platform/base/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace gld {

double ProcessMemory::residentMb() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident) || resident < 0) return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<double>(resident) * static_cast<double>(page) / (1024.0 * 1024.0) : 0;
}

}  // namespace gld
